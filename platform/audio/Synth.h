#pragma once
// Sound synthesis for the game's clips (the game ships no sound files): each function
// returns a mono clip at kRate with its peak normalised below 1. The same seed gives the
// same samples.
#include "platform/audio/AudioClip.h"

namespace Synth {
inline constexpr int kRate = 22050;

AudioClipRef pistolShot(unsigned seed = 1);
AudioClipRef rifleShot(unsigned seed = 2);
AudioClipRef launcherShot(unsigned seed = 3);
AudioClipRef laserHum();  // loops seamlessly
AudioClipRef explosion(unsigned seed = 4);
AudioClipRef emptyClick(unsigned seed = 5);
AudioClipRef monsterStrike(unsigned seed = 6);
AudioClipRef monsterDeath(unsigned seed = 7);
AudioClipRef pickupChime();
AudioClipRef footstep(unsigned seed = 8);
AudioClipRef buttonClick();
AudioClipRef reload(unsigned seed = 9);
AudioClipRef weaponChange(unsigned seed = 10);
AudioClipRef arrivalChime();
// The level's cues: won, lost, the player hurt, and a heart beating (loops seamlessly).
AudioClipRef winJingle();
AudioClipRef lossSting();
AudioClipRef hurt(unsigned seed = 11);
AudioClipRef heartbeat();
// The interface: a button pressed, a purchase made, a purchase refused.
AudioClipRef buttonPress(unsigned seed = 12);
AudioClipRef purchase(unsigned seed = 13);
AudioClipRef refused();
}  // namespace Synth
