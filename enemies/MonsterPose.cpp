#include "enemies/MonsterPose.h"

#include <cmath>

#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

void MonsterPose::start() {
    animator_ = Ref<Animator>(gameObject().getComponent<Animator>());
    if (GameObject* b = body.get()) restScale_ = b->transform().localScale();
}

void MonsterPose::lateUpdate() {
    GameObject* b = body.get();
    Animator* a = animator_.get();
    if (!b || !a) return;
    clock_ += Time::deltaTime();
    std::string_view state = a->currentStateName();
    float y = hover, pitch = 0.0f, stretch = 0.0f, forward = 0.0f;
    if (state == "run") {
        float s = std::abs(std::sin(clock_ * runRate * 3.14159265f));
        y += s * runBounce;
        stretch = (s - 0.5f) * squash;
        pitch = lean;
    } else if (state == "strike") {
        float t = std::fmod(a->timeInState(), 0.6f) / 0.6f;
        float lunge = std::sin(t * 3.14159265f);
        forward = lunge * 0.35f;
        stretch = -lunge * squash;
        pitch = lean * 2.0f * lunge;
    } else {
        y += std::sin(clock_ * 2.0f) * bobHeight;
    }
    b->transform().setLocalPosition({0.0f, y, forward});
    b->transform().setLocalEulerAngles({pitch, 0.0f, 0.0f});
    b->transform().setLocalScale(
        restScale_ * glm::vec3(1.0f - stretch * 0.5f, 1.0f + stretch, 1.0f - stretch * 0.5f));
}
