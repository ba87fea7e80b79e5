#pragma once
// Registers the game's scenes by name and build index (vocab/Scenes.h):
//   0 "MenuScreen"  main menu, where the application opens
//   1 "SelectLevel" level select
//   2 "MazeLevel"   the maze level
//   3 "FirstPersonRange" the first-person weapon rig's arena
class SceneManager;

namespace content {
void registerScenes(SceneManager& scenes);
// The scene the application opens on when the command line names none.
const char* startScene();
}  // namespace content
