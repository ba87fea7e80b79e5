#pragma once
// The game's music and the maze's air, as scores and settings for the streams that play
// them, and the objects that ask for them in a scene. The menu's theme plays on the menu,
// the level select and the range (it carries on from one to the next); the maze has its
// own, quieter and darker, over the wind and drops of its passages.
#include <memory>

#include "platform/audio/music/AmbienceStream.h"
#include "platform/audio/music/Song.h"

class BackgroundSound;
class Scene;

namespace music {
std::shared_ptr<const Song> menuTheme();
std::shared_ptr<const Song> mazeTheme();
Ambience mazeAir();

// An object that plays the menu's theme in the scene.
BackgroundSound& addMenuMusic(Scene& scene);
// Objects that play the maze's theme and its air.
void addMazeSound(Scene& scene);
}  // namespace music
