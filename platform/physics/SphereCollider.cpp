/*
 * Bounds the unscaled sphere: the defaults span -0.5 to 0.5 per axis.
 */
#include "platform/physics/SphereCollider.h"

void SphereCollider::localBounds(glm::vec3& min, glm::vec3& max) const {
    min = center - glm::vec3(radius);
    max = center + glm::vec3(radius);
}
