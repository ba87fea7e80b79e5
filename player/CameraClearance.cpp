/*
 * Corrects the camera each late update, starting from the position it already has. lateUpdate
 * picks the layers to sweep, chooses a lift, sweeps toward the lifted point and stores the result
 * in distance_, which carries over between frames so that moving out can be eased. Aiming, shake
 * and hiding come after the position is set. Both hiding passes remember the renderers they
 * switched off and switch only those back on.
 */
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
constexpr float kSkin = 0.02f;    // kept between the sphere and what it touched
constexpr float kStepIn = 0.05f;  // how far the camera comes in per try past a skipped layer
// How far a figure's parts may stand out of its collider (a bat's wings).
constexpr float kFigureReach = 1.0f;

// How near `eye` the boxes of a figure's meshes come (switched-off ones too: a figure hidden
// for standing near is measured as it would be drawn).
float nearestPart(const GameObject& figure, const glm::vec3& eye) {
    // Stays this large when the figure has no mesh, so such a figure never counts as near.
    float nearest = 1e9f;
    for (MeshRenderer* r : figure.getComponentsInChildren<MeshRenderer>()) {
        if (!r->mesh) continue;
        const glm::mat4 world = r->transform().localToWorldMatrix();
        const glm::vec3 a = r->mesh->boundsMin(), b = r->mesh->boundsMax();
        glm::vec3 lo(1e9f), hi(-1e9f);
        for (int i = 0; i < 8; ++i) {
            // The three bits of i choose the min or max on each axis: i = 5 gives (b.x, a.y, b.z).
            // All eight corners are needed because rotation can make any of them the extreme in
            // world space.
            const glm::vec3 corner(i & 1 ? b.x : a.x, i & 2 ? b.y : a.y, i & 4 ? b.z : a.z);
            const glm::vec3 w(world * glm::vec4(corner, 1.0f));
            lo = glm::min(lo, w);
            hi = glm::max(hi, w);
        }
        // Clamping the eye into the box gives the box's nearest point; an eye inside the box gives
        // a distance of 0.
        nearest = std::min(nearest, glm::distance(eye, glm::clamp(eye, lo, hi)));
    }
    return nearest;
}
}  // namespace

void CameraClearance::start() {
    follow_ = Ref<CameraFollowRotate>(gameObject().getComponent<CameraFollowRotate>());
}

void CameraClearance::shake(float strength) {
    // Hits add up to the cap: 0.7 followed by 0.6 gives 1.
    shake_ = std::clamp(shake_ + strength, 0.0f, 1.0f);
}

std::uint32_t CameraClearance::sweepMask(const glm::vec3& from) const {
    // What the sweep would start inside (a bat at the hero's head) is on the hero, not
    // between it and the camera: its layer is left out of this frame's sweeps.
    std::uint32_t mask = blockingLayers;
    for (Collider* c : Physics::overlapSphere(from, radius, blockingLayers))
        mask &= ~Layers::mask(c->gameObject().layer());
    return mask;
}

float CameraClearance::clearDistance(const glm::vec3& from, const glm::vec3& to,
                                     std::uint32_t mask) const {
    const glm::vec3 offset = to - from;
    const float length = glm::length(offset);
    RaycastHit hit;
    // Points this close together give no usable direction to sweep along, so the tiny length
    // counts as clear.
    if (length < 1e-4f || !Physics::sphereCast(from, radius, offset, length, hit, mask))
        return length;
    return std::max(hit.distance - kSkin, 0.0f);
}

float CameraClearance::clearOfSkipped(const glm::vec3& from, const glm::vec3& direction,
                                      float distance, std::uint32_t skipped) const {
    if (skipped == 0) return distance;
    // Colliders already touching the start are remembered, as they could otherwise block every try
    // and pull the camera right into the head.
    const std::vector<Collider*> atStart = Physics::overlapSphere(from, radius, skipped);
    auto blocked = [&](float d) {
        for (Collider* c : Physics::overlapSphere(from + direction * d, radius, skipped)) {
            if (std::find(atStart.begin(), atStart.end(), c) == atStart.end()) return true;
        }
        return false;
    };
    while (distance > 0.0f && blocked(distance)) distance = std::max(distance - kStepIn, 0.0f);
    return distance;
}

bool CameraClearance::bigOneNear(const glm::vec3& from) const {
    if (bigLayers == 0) return false;
    for (Collider* c : Physics::overlapSphere(from, bigReach, bigLayers)) {
        glm::vec3 lo, hi;
        c->localBounds(lo, hi);
        const Transform& t = c->gameObject().transform();
        // The top is the local upper bound scaled to world size: at height 0, a bound of 1.2 with
        // scale 2 reaches 2.4, which passes a bigHeight of 2.1.
        if (t.position().y + hi.y * t.lossyScale().y > bigHeight) return true;
    }
    return false;
}

float CameraClearance::liftNeeded(const glm::vec3& from, const glm::vec3& placed,
                                  std::uint32_t mask) const {
    if (bigOneNear(from)) return maxLift;
    // With maxLift 1.2 this tries 0, 0.4 and 0.8; the full 1.2 is returned without a sweep, as the
    // last resort.
    for (int i = 0; i < kLiftSteps; ++i) {
        const glm::vec3 to =
            placed + glm::vec3(0.0f, maxLift * static_cast<float>(i) / kLiftSteps, 0.0f);
        // A clear sweep returns the whole length, while a hit returns at least kSkin less, so the
        // small tolerance absorbs rounding without hiding a hit.
        if (clearDistance(from, to, mask) >= glm::distance(from, to) - 1e-3f)
            return maxLift * static_cast<float>(i) / kLiftSteps;
    }
    return maxLift;
}

void CameraClearance::lateUpdate() {
    GameObject* a = anchor.get();
    if (!a) return;
    const float dt = Time::deltaTime();
    const glm::vec3 from = a->transform().position();
    const glm::vec3 placed = transform().position();
    const std::uint32_t mask = sweepMask(from);
    const float goal = liftNeeded(from, placed, mask);
    const bool firstFrame = distance_ < 0.0f;
    const float rise = liftSpeed * dt;
    // The first frame takes its lift at once; later ones move toward the goal by at most rise, in
    // either direction: 0.06 for a liftSpeed of 3 and a 0.02 s frame.
    lift_ = firstFrame ? goal : std::clamp(goal, lift_ - rise, lift_ + rise);
    const glm::vec3 wantedAt = placed + glm::vec3(0.0f, lift_, 0.0f);
    wanted_ = glm::distance(from, wantedAt);
    // Guards the division below. On a first frame distance_ stays negative, so the next frame
    // still counts as the first.
    if (wanted_ < 1e-4f) return;
    const glm::vec3 direction = (wantedAt - from) / wanted_;
    const float clear = clearDistance(from, wantedAt, mask);
    if (firstFrame || clear < distance_) {
        distance_ = clear;
    } else {
        distance_ = std::min(clear, distance_ + easeOutSpeed * dt);
    }
    // Runs after the easing, since the eased distance is where the camera would really stand. The
    // result is stored, so the next frame eases out from there.
    distance_ = clearOfSkipped(from, direction, distance_, blockingLayers & ~mask);
    transform().setPosition(from + direction * distance_);
    // Aiming must come before the shake, because lookAt sets the rotation anew and would wipe the
    // wobble out.
    aimAgain();
    applyShake(dt);
    setHeroHidden(distance_ < hideDistance);
    hideFiguresNearTheLens();
}

void CameraClearance::hideFiguresNearTheLens() {
    std::vector<GameObject*> near;
    if (nearLayers != 0) {
        const glm::vec3 eye = transform().position();
        // The search is widened by kFigureReach because it finds colliders, while the test below
        // measures the meshes, which may stand out of them.
        for (Collider* c : Physics::overlapSphere(eye, nearDistance + kFigureReach, nearLayers)) {
            GameObject& figure = c->gameObject();
            // A figure with several colliders turns up more than once and must be listed once.
            if (std::find(near.begin(), near.end(), &figure) == near.end() &&
                nearestPart(figure, eye) < nearDistance)
                near.push_back(&figure);
        }
    }
    auto isNear = [&](const GameObject* f) {
        return f && std::find(near.begin(), near.end(), f) != near.end();
    };
    // Figures no longer near are restored before new ones are hidden. An entry whose figure is
    // gone fails isNear too, so it is removed and any renderers left are switched on.
    for (auto it = nearHidden_.begin(); it != nearHidden_.end();) {
        if (isNear(it->figure.get())) {
            ++it;
            continue;
        }
        for (const Ref<MeshRenderer>& m : it->meshes)
            if (MeshRenderer* r = m.get()) r->setEnabled(true);
        it = nearHidden_.erase(it);
    }
    for (GameObject* figure : near) {
        if (std::any_of(nearHidden_.begin(), nearHidden_.end(),
                        [&](const HiddenFigure& h) { return h.figure == figure; }))
            continue;
        HiddenFigure h{Ref<GameObject>(figure), {}};
        for (MeshRenderer* r : figure->getComponentsInChildren<MeshRenderer>()) {
            // Renderers already off are not recorded, so restoring the figure does not switch on
            // something that was off for another reason.
            if (!r->enabled()) continue;
            r->setEnabled(false);
            h.meshes.emplace_back(r);
        }
        nearHidden_.push_back(std::move(h));
    }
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
    // The squared strength sets the swing: at 0.5 a shakeDegrees of 1.6 gives at most 0.4 on each
    // axis.
    const float yaw = std::sin(shakeClock_ * 47.0f) * amount;
    const float pitch = std::sin(shakeClock_ * 61.0f + 1.3f) * amount;
    transform().rotate({pitch, yaw, 0.0f});
    // The strength falls linearly, from 1 to 0 in shakeSeconds; the lower bound avoids a division
    // by zero.
    shake_ = std::max(shake_ - dt / std::max(shakeSeconds, 1e-3f), 0.0f);
}

void CameraClearance::setHeroHidden(bool hide) {
    // Acts only on a change, so the renderers are collected once per hiding and not again while it
    // lasts.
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
