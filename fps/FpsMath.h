#pragma once
// Easing helpers of the first-person rig: a clamped lerp and a critically damped
// smooth-damp that reaches its target in about smoothTime seconds.
#include <algorithm>
#include <glm/glm.hpp>

namespace fpsmath {
// a + (b - a) * t with t clamped to [0, 1].
inline float lerp(float a, float b, float t) {
    return a + (b - a) * std::clamp(t, 0.0f, 1.0f);
}
inline glm::vec2 lerp(const glm::vec2& a, const glm::vec2& b, float t) {
    return a + (b - a) * std::clamp(t, 0.0f, 1.0f);
}

// Moves current toward target over dt seconds; velocity carries the motion between calls.
// A smoothTime at or below 0 is taken as 0.0001 s, which lands on the target at once.
inline float smoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    if (dt <= 0.0f) return current;
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float out = target + (change + temp) * decay;
    // Never overshoot the target.
    if ((target - current > 0.0f) == (out > target)) {
        out = target;
        velocity = dt > 0.0f ? (out - target) / dt : 0.0f;
    }
    return out;
}
inline glm::vec3 smoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity,
                            float smoothTime, float dt) {
    return {smoothDamp(current.x, target.x, velocity.x, smoothTime, dt),
            smoothDamp(current.y, target.y, velocity.y, smoothTime, dt),
            smoothDamp(current.z, target.z, velocity.z, smoothTime, dt)};
}
}  // namespace fpsmath
