/*
 * Spreads half the size each way from the centre, unscaled.
 */
#include "platform/physics/BoxCollider.h"

void BoxCollider::localBounds(glm::vec3& min, glm::vec3& max) const {
    min = center - size * 0.5f;
    max = center + size * 0.5f;
}
