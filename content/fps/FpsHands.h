#pragma once
// The hands' animator of the first-person weapons: idle, reload (for the gun's reload time),
// aim pose and melee swing, driven by the parameters the gun and the inventory write.
#include <memory>

#include "platform/anim/AnimatorController.h"

namespace fpscontent {
constexpr float kMeleeSwingSeconds = 0.6f;
// reloadSeconds: how long the hands stay in "Player_Reload" once a reload starts.
std::shared_ptr<const AnimatorController> handsController(float reloadSeconds);
}  // namespace fpscontent
