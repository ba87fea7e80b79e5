#pragma once
// The game's sounds by name, each synthesised once on first use (or by load(), which a
// worker thread can run at start-up while the first frames go out; a sound asked for
// meanwhile is made by whichever thread comes first, the other waiting for it):
// "pistolShot", "rifleShot", "launcherShot", "laserHum" (loopable), "explosion",
// "emptyClick", "monsterStrike", "monsterDeath", "pickupChime", "footstep", "buttonClick",
// "reload", "weaponChange", "arrivalChime", "winJingle", "lossSting", "hurt", "heartbeat"
// (loopable), "buttonPress", "purchase", "refused".
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace SoundBank {
void load();
// Makes the next sound not made by this call before (one a frame, where there are no threads);
// false once every sound is made.
bool loadNext();
// Null (and a warning) for a name the bank does not have.
AudioClipRef get(std::string_view name);
const std::vector<std::string_view>& names();
}  // namespace SoundBank
