/*
 * Keeps two end points and rebuilds the box's position, rotation and scale from them on every
 * change, even while hidden.
 */
#include "weapons/BeamLine.h"

#include "platform/core/GameObject.h"
#include "platform/render/MeshRenderer.h"
#include "weapons/GunKit.h"

void BeamLine::awake() {
    renderer_ = Ref<MeshRenderer>(gameObject().getComponent<MeshRenderer>());
    // Applies the stored state, so a setShown call made before the renderer was found still
    // counts.
    setShown(shown_);
}

void BeamLine::setPosition(int index, const glm::vec3& point) {
    points_.at(static_cast<size_t>(index)) = point;
    place();
}

void BeamLine::setShown(bool shown) {
    shown_ = shown;
    if (MeshRenderer* r = renderer_.get()) r->setEnabled(shown);
    place();
}

void BeamLine::place() {
    glm::vec3 span = points_[1] - points_[0];
    Transform& t = transform();
    t.setPosition((points_[0] + points_[1]) * 0.5f);
    t.setRotation(gunkit::lookRotation(span));
    t.setLocalScale({width, width, glm::length(span)});
}
