#pragma once
// The game's scenes by name and build index.
namespace scene {
inline constexpr const char* kMenuScreen = "MenuScreen";  // main menu, where the game opens
inline constexpr int kMenuScreenIndex = 0;
inline constexpr const char* kSelectLevel = "SelectLevel";  // level select
inline constexpr int kSelectLevelIndex = 1;
inline constexpr const char* kMazeLevel = "MazeLevel";  // the maze level
inline constexpr int kMazeLevelIndex = 2;
inline constexpr const char* kFirstPersonRange = "FirstPersonRange";  // the first-person arena
inline constexpr int kFirstPersonRangeIndex = 3;
}  // namespace scene
