#pragma once
// An axis-aligned box in the object's local space: centre offset and full size, both scaled
// by the object's lossy scale.
#include "platform/physics/Collider.h"

class BoxCollider : public Collider {
public:
    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};

    void localBounds(glm::vec3& min, glm::vec3& max) const override;
};
