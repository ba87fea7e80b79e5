#include "player/HeroPose.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "player/Settle.h"

namespace {
constexpr float kTau = 6.2831853f;
constexpr float kFullTurn = 200.0f;  // degrees per second: the character's full turning rate
constexpr float kSettle = 8.0f;      // per second: how fast the swing follows the pace

float yawOf(const Transform& t) {
    glm::vec3 f = t.forward();
    return glm::degrees(std::atan2(f.x, f.z));
}
}  // namespace

void HeroPose::start() {
    lastPosition_ = transform().position();
    lastYaw_ = yawOf(transform());
}

void HeroPose::lateUpdate() {
    const float dt = Time::deltaTime();
    if (dt <= 0.0f) return;  // time stands still: so does the figure
    glm::vec3 p = transform().position();
    glm::vec3 moved = p - lastPosition_;
    moved.y = 0.0f;
    const float distance = glm::length(moved);
    float yaw = yawOf(transform());
    float turned = std::remainder(yaw - lastYaw_, 360.0f);
    lastPosition_ = p;
    lastYaw_ = yaw;

    const float turnRate = std::clamp(turned / dt / kFullTurn, -1.0f, 1.0f);
    const float pace = std::min(distance / dt / fullSpeed + std::abs(turnRate) * turnStride, 1.0f);
    const float k = std::min(dt * kSettle, 1.0f);
    stride_ = settle::ease(stride_, pace, k);
    turn_ = settle::ease(turn_, turnRate, k);
    phase_ += (distance / strideLength + std::abs(turned) / 360.0f) * kTau;
    phase_ = std::fmod(phase_, kTau);
    // Standing, the cycle eases to its rest point instead of freezing mid-step.
    if (pace < 0.05f) {
        phase_ -= std::sin(phase_) * k;
        if (std::abs(std::sin(phase_)) < settle::kSettled && std::cos(phase_) > 0.0f) phase_ = 0.0f;
    }

    if (GameObject* f = figure.get()) {
        float step = std::abs(std::sin(phase_));
        f->transform().setLocalPosition({0.0f, step * bobHeight * stride_, 0.0f});
        f->transform().setLocalEulerAngles({0.0f, 0.0f, -turn_ * turnLean});
    }
    limbs.pose(phase_, stride_, 0.0f, 0.0f);
}
