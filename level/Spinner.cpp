/*
 * Turns the object step by step but sets its height from the starting position, so the bobbing
 * adds no drift.
 */
#include "level/Spinner.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

void Spinner::start() {
    rest_ = transform().localPosition();
}

void Spinner::update() {
    float dt = Time::deltaTime();
    phase_ += dt * bobPerSecond * 6.2831853f;
    transform().rotate({0.0f, degreesPerSecond * dt, 0.0f}, true);
    transform().setLocalPosition(rest_ + glm::vec3(0.0f, std::sin(phase_) * bobHeight, 0.0f));
}
