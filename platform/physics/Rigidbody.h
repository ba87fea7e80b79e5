#pragma once
// Makes its object (and the colliders on it and its children that have no body of their
// own) a moving body. Dynamic bodies fall and collide; kinematic ones follow their
// transform and push dynamic ones. Game code may set a dynamic body's position directly:
// the move is carried out by the physics step as a drive, so walls still block it.
// Settings are applied at the next physics step after they change.
#include <glm/glm.hpp>

#include "platform/core/Component.h"

class PhysicsWorld;
struct PhysicsEntry;

class Rigidbody : public Component {
public:
    ~Rigidbody() override;

    float mass = 1.0f;  // kilograms; values <= 0 are taken as 1
    bool useGravity = true;
    bool isKinematic = false;
    bool freezeRotation = false;  // locks all three axes
    bool freezeRotationX = false;
    bool freezeRotationY = false;
    bool freezeRotationZ = false;

    // World-space velocity in units per second (angular: radians per second).
    glm::vec3 velocity() const;
    void setVelocity(const glm::vec3& v);
    // Moves a dynamic body to target now, as a swept move: it stops at (and slides along)
    // what it runs into, and its transform takes the place reached, which is returned. Before
    // the body has joined the world, or for a kinematic one, this only sets the position.
    glm::vec3 movePosition(const glm::vec3& target);
    glm::vec3 angularVelocity() const;
    void setAngularVelocity(const glm::vec3& w);

    void onEnable() override;
    void onDisable() override;

private:
    friend class PhysicsWorld;
    PhysicsWorld* world_ = nullptr;
    PhysicsEntry* entry_ = nullptr;
    glm::vec3 velocity_{0.0f};  // mirror while the body is not built
    glm::vec3 angularVelocity_{0.0f};
};
