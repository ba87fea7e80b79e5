#pragma once
// The game's sounds by name, each synthesised once on first use or by loadNext() in turn
// (SoundBankLoader runs it on a worker after the first frame; a sound asked for meanwhile is
// made by whichever thread comes first, the other waiting for it):
// "pistolShot", "rifleShot", "launcherShot", "laserHum" (loopable), "explosion",
// "emptyClick", "monsterStrike", "monsterDeath", "pickupChime", "footstep", "buttonClick",
// "reload", "weaponChange", "arrivalChime", "winJingle", "lossSting", "hurt", "heartbeat"
// (loopable), "buttonPress", "purchase", "refused".
#include <cstddef>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace SoundBank {
// Makes the next sound whose turn has not come before (from any thread); false once every
// sound has had its turn.
bool loadNext();
// How many of the sounds are made so far.
size_t madeCount();
// Null (and a warning) for a name the bank does not have.
AudioClipRef get(std::string_view name);
const std::vector<std::string_view>& names();
}  // namespace SoundBank
