#include "player/CameraClearance.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/MeshRenderer.h"
#include "player/CameraFollowRotate.h"

namespace {
constexpr float kSkin = 0.02f;  // kept between the sphere and what it touched
}

void CameraClearance::start() {
    follow_ = Ref<CameraFollowRotate>(gameObject().getComponent<CameraFollowRotate>());
}

void CameraClearance::shake(float strength) {
    shake_ = std::clamp(shake_ + strength, 0.0f, 1.0f);
}

float CameraClearance::clearDistance(const glm::vec3& from, const glm::vec3& direction,
                                     float length) const {
    // What the sweep would start inside (a bat at the hero's head) is on the hero, not
    // between it and the camera: its layer is left out of this frame's sweep.
    std::uint32_t mask = blockingLayers;
    for (Collider* c : Physics::overlapSphere(from, radius, blockingLayers))
        mask &= ~Layers::mask(c->gameObject().layer());
    RaycastHit hit;
    if (!Physics::sphereCast(from, radius, direction, length, hit, mask)) return length;
    return std::max(hit.distance - kSkin, 0.0f);
}

void CameraClearance::lateUpdate() {
    GameObject* a = anchor.get();
    if (!a) return;
    const glm::vec3 from = a->transform().position();
    const glm::vec3 offset = transform().position() - from;
    wanted_ = glm::length(offset);
    if (wanted_ < 1e-4f) return;
    const glm::vec3 direction = offset / wanted_;
    const float clear = clearDistance(from, direction, wanted_);
    const float dt = Time::deltaTime();
    if (distance_ < 0.0f || clear < distance_) {
        distance_ = clear;
    } else {
        distance_ = std::min(clear, distance_ + easeOutSpeed * dt);
    }
    transform().setPosition(from + direction * distance_);
    aimAgain();
    applyShake(dt);
    setHeroHidden(distance_ < hideDistance);
}

void CameraClearance::aimAgain() {
    const CameraFollowRotate* f = follow_.get();
    const GameObject* t = f ? f->target.get() : nullptr;
    if (!t || !f->lookAt) return;
    transform().lookAt(t->transform().position(), glm::vec3(0, 1, 0));
}

void CameraClearance::applyShake(float dt) {
    if (shake_ <= 0.0f) return;
    shakeClock_ += dt;
    // Two unrelated wobbles, strongest at once and gone with the strength (squared, so the
    // tail is gentle).
    const float amount = shakeDegrees * shake_ * shake_;
    const float yaw = std::sin(shakeClock_ * 47.0f) * amount;
    const float pitch = std::sin(shakeClock_ * 61.0f + 1.3f) * amount;
    transform().rotate({pitch, yaw, 0.0f});
    shake_ = std::max(shake_ - dt / std::max(shakeSeconds, 1e-3f), 0.0f);
}

void CameraClearance::setHeroHidden(bool hide) {
    if (hide == hiding_) return;
    hiding_ = hide;
    if (hide) {
        GameObject* hero = hideWhenClose.get();
        if (!hero) return;
        for (MeshRenderer* r : hero->getComponentsInChildren<MeshRenderer>(true)) {
            if (!r->enabled()) continue;
            r->setEnabled(false);
            hidden_.emplace_back(r);
        }
        return;
    }
    for (const Ref<MeshRenderer>& r : hidden_) {
        if (MeshRenderer* m = r.get()) m->setEnabled(true);
    }
    hidden_.clear();
}
