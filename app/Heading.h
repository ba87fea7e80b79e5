#pragma once
// Headings on the ground plane for the autopilot's steering and aim.
#include <cmath>
#include <glm/glm.hpp>

namespace heading {
// The angle in degrees from `from` to `to` about +Y, positive when turning right (clockwise
// seen from above); the y parts are ignored.
inline float signedAngle(const glm::vec3& from, const glm::vec3& to) {
    float cross = from.z * to.x - from.x * to.z;
    float dot = from.x * to.x + from.z * to.z;
    return glm::degrees(std::atan2(cross, dot));
}
}  // namespace heading
