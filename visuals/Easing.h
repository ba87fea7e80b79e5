#pragma once
// Easing shared by how figures move: a critically damped smooth-damp that reaches its target
// in about smoothTime seconds without overshooting.
#include <algorithm>

namespace easing {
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
}  // namespace easing
