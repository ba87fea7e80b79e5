#pragma once
// Puts a sound source on an object, with a clip of the game's sound bank by name
// ("pistolShot", "rifleShot", "launcherShot", "laserHum", "explosion", "emptyClick",
// "monsterStrike", "monsterDeath", "pickupChime", "footstep", "buttonClick", "reload",
// "weaponChange", "arrivalChime"; see SoundBank). A plain source sounds the same wherever
// the listener is (the player's own sounds, the interface); a placed one is heard from its
// object's place in the world, by the listener on the camera.
#include <string_view>

class AudioSource;
class GameObject;

namespace sounds {
AudioSource& addSource(GameObject& object, std::string_view clipName, float volume = 1.0f,
                       bool loop = false);
AudioSource& addPlacedSource(GameObject& object, std::string_view clipName, float volume = 1.0f,
                             bool loop = false);
}  // namespace sounds
