/*
 * Places its object by turning a screen fraction into offsets along the camera's axes.
 */
#include "fps/HudAnchor.h"

#include "platform/core/GameObject.h"

#include <cmath>

#include "platform/render/Camera.h"

void HudAnchor::lateUpdate() {
    const Camera* camera = Camera::main();
    if (!camera) return;
    const Transform& c = camera->transform();
    // Half the visible height at that distance: 60 degrees and distance 1 give about 0.577.
    const float halfHeight = distance * std::tan(glm::radians(camera->fieldOfView) * 0.5f);
    const float halfWidth = halfHeight * camera->aspect();
    // Flips y, so fraction 0 becomes +1, the top edge.
    const glm::vec2 ndc(screenPoint.x * 2.0f - 1.0f, 1.0f - screenPoint.y * 2.0f);
    transform().setPosition(c.position() + c.forward() * distance +
                            c.right() * (ndc.x * halfWidth) + c.up() * (ndc.y * halfHeight));
}
