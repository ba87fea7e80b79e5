#pragma once
// How a point or spot light fades with distance and across its cone; the mesh shader
// computes the same (Shaders.h), so baked and live lights of equal settings match.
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
}  // namespace lightfalloff
