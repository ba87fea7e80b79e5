#pragma once
// An upright capsule (along the object's local Y) around a centre offset. height is the
// full height, end caps included; it is never less than twice the radius. The radius scales
// with the larger of the X and Z scale, the height with the Y scale.
#include "platform/physics/Collider.h"

class CapsuleCollider : public Collider {
public:
    glm::vec3 center{0.0f};
    float radius = 0.5f;
    float height = 2.0f;

    void localBounds(glm::vec3& min, glm::vec3& max) const override;
};
