#pragma once
// The object tags the game's code looks for (see Glossary.md for the non-English ones).
namespace tag {
inline constexpr const char* kUntagged = "Untagged";    // every object's tag until set
inline constexpr const char* kPlayer = "Player";        // the player's object
inline constexpr const char* kMaze = "maze";            // the object carrying the level controller
inline constexpr const char* kFloor = "floor";          // floor tiles, the spawn candidates
inline constexpr const char* kLevelPart = "LevelPart";  // standing maze pieces and wall marks
inline constexpr const char* kDestroy = "destroy";      // walls the generator removed
inline constexpr const char* kDenpin = "denpin";        // the flashlight
inline constexpr const char* kKhobau = "Khobau";        // the goal collider on the exit marker
inline constexpr const char* kGift = "gift";            // a trigger that plays the arrival sound
inline constexpr const char* kDummie = "Dummie";        // monster colliders
inline constexpr const char* kMainCamera = "MainCamera";      // the camera the player sees through
inline constexpr const char* kSecondCamera = "SecondCamera";  // the first-person weapon camera
inline constexpr const char* kBulletSpawn = "BulletSpawn";    // where first-person bullets start
}  // namespace tag
