/*
 * Each hit adds tilt and starts the glow; update then counts the flash down and eases the tilt to
 * zero. A non-empty lit_ means the glow is on.
 */
#include "visuals/HitFlinch.h"

#include <algorithm>

#include "platform/core/Time.h"
#include "visuals/Easing.h"

void HitFlinch::hit(const glm::vec3& direction) {
    // Tip over away from the shot: about the horizontal axis across it.
    glm::vec3 along = transform().inverseTransformDirection(direction);
    along.y = 0.0f;
    // A shot along +z tilts about +x. A vertical shot has no horizontal part and keeps the
    // previous axis.
    if (glm::length(along) > 1e-4f) axis_ = glm::normalize(glm::cross(glm::vec3(0, 1, 0), along));
    tilt_ = std::min(tilt_ + knockDegrees, maxTilt);
    flashLeft_ = flashSeconds;
    setGlow(true);
}

void HitFlinch::setGlow(bool on) {
    // A hit during the flash must not collect again, or hitGlow would be saved as the emission to
    // restore.
    if (on && lit_.empty()) {
        GameObject* look = pivot.get();
        if (!look) return;
        for (MeshRenderer* r : look->getComponentsInChildren<MeshRenderer>()) {
            lit_.push_back({Ref<MeshRenderer>(r), r->material.emission});
            r->material.emission = hitGlow;
        }
        return;
    }
    if (on) return;
    for (const Lit& l : lit_) {
        if (MeshRenderer* r = l.renderer.get()) r->material.emission = l.emission;
    }
    lit_.clear();
}

void HitFlinch::update() {
    const float dt = Time::deltaTime();
    if (flashLeft_ > 0.0f) {
        flashLeft_ -= dt;
        if (flashLeft_ <= 0.0f) setGlow(false);
    }
    tilt_ = easing::smoothDamp(tilt_, 0.0f, tiltVelocity_, recoverSeconds, dt);
    if (GameObject* look = pivot.get())
        look->transform().setLocalRotation(glm::angleAxis(glm::radians(tilt_), axis_));
}
