#pragma once
// How a point or spot light fades with distance and across its cone; the mesh shader
// computes the same (Shaders.h), so baked and live lights of equal settings match.
#include <algorithm>
#include <glm/glm.hpp>

namespace lightfalloff {
// x: distance over range. Smooth, reaching zero at the range.
inline float distance(float x) {
    float a = glm::clamp(1.0f - x * x, 0.0f, 1.0f);
    return a * a / (1.0f + 4.0f * x * x);
}
// c: cosine between the cone's axis and the direction to the point.
inline float cone(float cosOuter, float c) {
    return glm::smoothstep(cosOuter, glm::mix(cosOuter, 1.0f, 0.3f), c);
}
// The cone as the mesh shader takes it: t = offset + slope * c rises from 0 on the cone's
// edge to 1 where it is whole (cone() = smoothstep of t clamped), given as the axis times
// the slope, and the offset. A point light (cosOuter below -1) is whole everywhere.
inline glm::vec4 coneLine(glm::vec3 axis, float cosOuter) {
    if (cosOuter < -1.5f) return {0.0f, 0.0f, 0.0f, 1.0f};
    float slope = 1.0f / std::max(0.3f * (1.0f - cosOuter), 1e-6f);
    return {axis * slope, -cosOuter * slope};
}
// A light's position and one over its squared range.
inline glm::vec4 positionReach(glm::vec3 position, float range) {
    return {position, 1.0f / std::max(range * range, 1e-12f)};
}
}  // namespace lightfalloff
