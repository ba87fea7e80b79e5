/*
 * Turns the animator state and strike timer into two weights, windup_ and strike_, then builds the
 * body's local position, pitch and scale from them. followStrikeTimer runs first in lateUpdate, so
 * body and limbs share the same frame's weights.
 */
#include "enemies/MonsterPose.h"

#include <algorithm>
#include <cmath>

#include "enemies/EnemyControl.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace {
constexpr float kPi = 3.14159265f;
}

void MonsterPose::start() {
    animator_ = Ref<Animator>(gameObject().getComponent<Animator>());
    enemy_ = Ref<EnemyControl>(gameObject().getComponent<EnemyControl>());
    // The scale is kept once so that each frame's squash multiplies the rest scale instead of
    // compounding.
    if (GameObject* b = body.get()) restScale_ = b->transform().localScale();
    // Seeding the timer keeps its starting value from looking like a landed blow.
    if (const EnemyControl* e = enemy_.get()) lastTimer_ = e->strikeTimer();
}

void MonsterPose::followStrikeTimer(bool striking, float dt) {
    // Fades linearly over strikeSeconds; the 1e-3 floor prevents division by zero.
    strike_ = std::max(strike_ - dt / std::max(strikeSeconds, 1e-3f), 0.0f);
    const EnemyControl* e = enemy_.get();
    if (!e) return;
    const float timer = e->strikeTimer();
    // The timer jumps back up to its cooldown when a blow lands.
    if (timer > lastTimer_ + 0.5f) strike_ = 1.0f;
    lastTimer_ = timer;
    float target = 0.0f;
    if (striking && windupSeconds > 0.0f) {
        // Eased at both ends: with windupSeconds 0.45, a timer of 0.225 gives t = 0.5 and target
        // 0.5.
        float t = std::clamp(1.0f - timer / windupSeconds, 0.0f, 1.0f);
        target = t * t * (3.0f - 2.0f * t);
    }
    // Out of reach the wind-up eases off instead of snapping back.
    windup_ = target >= windup_ ? target : std::max(target, windup_ - dt * 4.0f);
    // Keeps the two weights' sum within 1, so a landing blow (strike_ 1) clears the wind-up at
    // once.
    if (strike_ > 0.0f) windup_ = std::min(windup_, 1.0f - strike_);
}

void MonsterPose::lateUpdate() {
    GameObject* b = body.get();
    Animator* a = animator_.get();
    if (!b || !a) return;
    const float dt = Time::deltaTime();
    std::string_view state = a->currentStateName();
    const bool running = state == "run";
    followStrikeTimer(state == "strike", dt);
    clock_ += dt * (running ? runRate : idleRate);
    const float phase = clock_ * 2.0f * kPi;

    float y = hover, pitch = 0.0f, stretch = 0.0f, forward = 0.0f;
    if (running) {
        float step = std::abs(std::sin(phase));  // one bounce a step, two steps a stride
        y += step * runBounce;
        stretch = (step - 0.5f) * squash;
        pitch = lean;
    } else {
        y += std::sin(phase) * bobHeight;
    }
    const float blow = strike_ * strike_;
    y += windupRise * windup_;
    pitch += -windupLean * windup_ + lean * 1.5f * blow;
    forward += -0.1f * windup_ + lunge * blow;
    stretch += -windupCrouch * windup_ + squash * blow;
    b->transform().setLocalPosition({0.0f, y, forward});
    b->transform().setLocalEulerAngles({pitch, 0.0f, 0.0f});
    // Width gives up half of what height gains: stretch 0.1 makes the body 1.1 tall and 0.95 wide.
    b->transform().setLocalScale(
        restScale_ * glm::vec3(1.0f - stretch * 0.5f, 1.0f + stretch, 1.0f - stretch * 0.5f));
    limbs.pose(phase, running ? 1.0f : idleStride, windup_, blow);
}
