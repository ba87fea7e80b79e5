#pragma once
// Puts a sound source on an object, with a clip of the game's sound bank by name
// ("pistolShot", "rifleShot", "launcherShot", "laserHum", "explosion", "emptyClick",
// "monsterStrike", "monsterDeath", "pickupChime", "footstep", "buttonClick", "reload",
// "weaponChange", "arrivalChime"; see SoundBank).
#include <string_view>

class AudioSource;
class GameObject;

namespace sounds {
AudioSource& addSource(GameObject& object, std::string_view clipName, float volume = 1.0f,
                       bool loop = false);
}  // namespace sounds
