/*
 * Encloses the capsule; radius 1 with height 1 still gives half-height 1.
 */
#include "platform/physics/CapsuleCollider.h"

#include <algorithm>

void CapsuleCollider::localBounds(glm::vec3& min, glm::vec3& max) const {
    glm::vec3 half(radius, std::max(height, 2.0f * radius) * 0.5f, radius);
    min = center - half;
    max = center + half;
}
