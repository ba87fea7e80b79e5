#pragma once
// Keeps its object at one point of the main camera's picture, a set distance ahead of the
// camera, whatever the camera's zoom and the screen's shape: a 3D label placed this way stays
// where the interface put it while the view zooms to aim.
#include <glm/glm.hpp>

#include "platform/core/Component.h"

class HudAnchor : public Component {
public:
    glm::vec2 screenPoint{0.5f};  // fractions of the picture from its top-left corner
    float distance = 1.0f;        // units ahead of the camera

    void lateUpdate() override;
};
