/*
 * Passes body state through to the physics world while world_ is set, and otherwise falls back on
 * the local velocity fields and the transform.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/core/Scene.h"
#include "platform/physics/PhysicsWorld.h"

// Covers destruction without a prior onDisable, so the world is told before the body's memory
// goes.
Rigidbody::~Rigidbody() {
    if (world_) world_->removeBody(*this);
}

glm::vec3 Rigidbody::velocity() const {
    return world_ ? world_->bodyVelocity(*this) : velocity_;
}

void Rigidbody::setVelocity(const glm::vec3& v) {
    velocity_ = v;
    if (world_) world_->setBodyVelocity(*this, v);
}

glm::vec3 Rigidbody::movePosition(const glm::vec3& target) {
    if (world_) return world_->moveBody(*this, target);
    // With no world there is no sweep, so target is reached exactly.
    transform().setPosition(target);
    return target;
}

glm::vec3 Rigidbody::angularVelocity() const {
    return world_ ? world_->bodyAngularVelocity(*this) : angularVelocity_;
}

void Rigidbody::setAngularVelocity(const glm::vec3& w) {
    angularVelocity_ = w;
    if (world_) world_->setBodyAngularVelocity(*this, w);
}

void Rigidbody::onEnable() {
    scene().system<PhysicsWorld>().addBody(*this);
}

void Rigidbody::onDisable() {
    if (world_) world_->removeBody(*this);
}
