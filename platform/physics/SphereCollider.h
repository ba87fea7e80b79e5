#pragma once
// A sphere around a centre offset; the radius is scaled by the largest axis of the object's
// lossy scale.
#include "platform/physics/Collider.h"

class SphereCollider : public Collider {
public:
    glm::vec3 center{0.0f};
    float radius = 0.5f;

    void localBounds(glm::vec3& min, glm::vec3& max) const override;
};
