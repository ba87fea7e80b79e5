/*
 * Holds the flash at its given strength and lowers it linearly with each frame's time, until it
 * reaches 0 and the fade stops.
 */
#include "platform/render/ScreenEffects.h"

#include <algorithm>

void ScreenEffects::flash(const glm::vec3& color, float amount, float seconds) {
    flashColor = color;
    flashAmount = std::clamp(amount, 0.0f, 1.0f);
    // 0.5 over 2 seconds fades 0.25 per second; with no duration the flash is gone within a
    // microsecond of passed time.
    fadePerSecond_ = seconds > 0.0f ? flashAmount / seconds : flashAmount * 1e6f;
}

void ScreenEffects::frameUpdate(float dt) {
    if (fadePerSecond_ > 0.0f && dt > 0.0f) {
        flashAmount = std::max(0.0f, flashAmount - fadePerSecond_ * dt);
        if (flashAmount == 0.0f) fadePerSecond_ = 0.0f;
    }
}
