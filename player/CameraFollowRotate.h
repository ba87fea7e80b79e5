#pragma once
// Keeps the camera at an offset from its target and aims it, after all per-frame work.
#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

enum class OffsetSpace { Self, World };

class CameraFollowRotate : public Component {
public:
    Ref<GameObject> target;                       // the followed object (its transform)
    glm::vec3 offsetPosition{0.0f, 2.0f, -3.0f};  // from the target
    OffsetSpace offsetPositionSpace = OffsetSpace::Self;
    bool lookAt = true;  // aim at the target; false copies its rotation

    void lateUpdate() override { Refresh(); }
    void Refresh();
};
