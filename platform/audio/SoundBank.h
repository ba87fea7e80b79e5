#pragma once
// The game's sounds by name, synthesised once on first use (or by load() at start-up):
// "pistolShot", "rifleShot", "launcherShot", "laserHum" (loopable), "explosion",
// "emptyClick", "monsterStrike", "monsterDeath", "pickupChime", "footstep", "buttonClick",
// "reload", "weaponChange", "arrivalChime".
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace SoundBank {
void load();
// Null (and a warning) for a name the bank does not have.
AudioClipRef get(std::string_view name);
const std::vector<std::string_view>& names();
}  // namespace SoundBank
