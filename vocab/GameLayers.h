#pragma once
// The object layers the game names, with their names. Layers 0..7 are the engine's
// (platform/core/Layers.h); the navigation surface collects layer 0 only: floors and, after
// the level setup's layer pass, the standing walls.
namespace layer {
inline constexpr int kNavigable = 0;  // the engine's default layer

inline constexpr int kPlayer = 8;  // the character's body
inline constexpr const char* kPlayerName = "Player";
inline constexpr int kWalls = 9;  // the wall template's own layer (removed walls keep it)
inline constexpr const char* kWallsName = "Walls";
inline constexpr int kMonsters = 10;
inline constexpr const char* kMonstersName = "Monsters";
inline constexpr int kPickups = 11;
inline constexpr const char* kPickupsName = "Pickups";
inline constexpr int kWeapon = 12;  // the first-person weapon and its bullets
inline constexpr const char* kWeaponName = "Weapon";
}  // namespace layer
