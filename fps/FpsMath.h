#pragma once
// Easing helpers of the first-person rig: a clamped lerp and a critically damped
// smooth-damp that reaches its target in about smoothTime seconds.
#include <algorithm>
#include <glm/glm.hpp>

#include "visuals/Easing.h"

namespace fpsmath {
// a + (b - a) * t with t clamped to [0, 1].
inline float lerp(float a, float b, float t) {
    return a + (b - a) * std::clamp(t, 0.0f, 1.0f);
}
inline glm::vec2 lerp(const glm::vec2& a, const glm::vec2& b, float t) {
    return a + (b - a) * std::clamp(t, 0.0f, 1.0f);
}

using easing::smoothDamp;
inline glm::vec3 smoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity,
                            float smoothTime, float dt) {
    return {smoothDamp(current.x, target.x, velocity.x, smoothTime, dt),
            smoothDamp(current.y, target.y, velocity.y, smoothTime, dt),
            smoothDamp(current.z, target.z, velocity.z, smoothTime, dt)};
}
}  // namespace fpsmath
