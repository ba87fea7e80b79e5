/*
 * Passes an agent's requests to the NavWorld it belongs to, and gives neutral answers (false, 0, a
 * zero vector) while it has none.
 */
#include "platform/nav/NavAgent.h"

#include "platform/core/Scene.h"
#include "platform/nav/NavWorld.h"

NavAgent::~NavAgent() {
    if (world_) world_->removeAgent(*this);
}

bool NavAgent::setDestination(const glm::vec3& destination) {
    destination_ = destination;
    hasDestination_ = true;
    arrived_ = false;
    // The destination is stored before the request, so it survives a false result.
    return world_ && world_->requestDestination(*this);
}

void NavAgent::resetPath() {
    hasDestination_ = false;
    arrived_ = false;
}

bool NavAgent::hasPath() const {
    return world_ && world_->agentHasPath(*this);
}

float NavAgent::remainingDistance() const {
    return world_ ? world_->remainingDistance(*this) : 0.0f;
}

glm::vec3 NavAgent::velocity() const {
    return world_ ? world_->agentVelocity(*this) : glm::vec3(0.0f);
}

bool NavAgent::warp(const glm::vec3& position) {
    // Without a world the object still moves, to the exact position given, but false tells the
    // caller it wasn't placed on a mesh.
    if (!world_) {
        transform().setPosition(position);
        return false;
    }
    return world_->warpAgent(*this, position);
}

void NavAgent::onEnable() {
    scene().system<NavWorld>().addAgent(*this);
}

void NavAgent::onDisable() {
    if (world_) world_->removeAgent(*this);
}
