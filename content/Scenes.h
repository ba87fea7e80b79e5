#pragma once
// The game's scenes by name and build index:
//   0 "MenuScreen"  main menu, where the application opens
//   1 "SelectLevel" level select
//   2 "MazeLevel"   the maze level
//   3 "FirstPersonRange" the first-person weapon rig's arena
class SceneManager;

namespace content {
constexpr const char* kMenuScreen = "MenuScreen";
constexpr const char* kSelectLevel = "SelectLevel";
constexpr const char* kMazeLevel = "MazeLevel";
constexpr const char* kFirstPersonRange = "FirstPersonRange";

void registerScenes(SceneManager& scenes);
// The scene the application opens on when the command line names none.
const char* startScene();
}  // namespace content
