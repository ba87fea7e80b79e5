/*
 * Sets the camera's position from the target, then its rotation; the order matters because lookAt
 * aims from the position just set. Without a target it logs a warning and leaves the camera where
 * it is.
 */
#include "player/CameraFollowRotate.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

void CameraFollowRotate::Refresh() {
    GameObject* t = target.get();
    if (!t) {
        Log::warning("camera", "Missing target ref !", &gameObject());
        return;
    }
    Transform& target = t->transform();
    Transform& self = transform();
    if (offsetPositionSpace == OffsetSpace::Self) {
        // The offset goes through the target's whole transform, so it turns and scales with the
        // target.
        self.setPosition(target.transformPoint(offsetPosition));
    } else {
        self.setPosition(target.position() + offsetPosition);
    }
    if (lookAt) {
        self.lookAt(target.position(), glm::vec3(0, 1, 0));
    } else {
        self.setRotation(target.rotation());
    }
}
