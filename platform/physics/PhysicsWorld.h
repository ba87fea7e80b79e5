#pragma once
// The physics of one scene on Bullet: colliders and bodies register here while enabled.
// physicsStep runs, in order: carry game-code moves and setting changes into Bullet, one
// Bullet step, write dynamic bodies back to their transforms, then contact and trigger
// callbacks (collected after the step, dispatched outside Bullet).
// Contacts: a pair touches at a distance of 0.01 or less; enter, stay and exit go to every
// enabled component of both objects (the collider's object, and its rigid body's object when
// that is another one). A removed collider's pairs end with an exit to the survivor, whose
// Collision then names no collider.
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "platform/core/Layers.h"
#include "platform/core/SceneSystem.h"
#include "platform/physics/RaycastHit.h"

class Collider;
class Rigidbody;
class Scene;

class PhysicsWorld : public SceneSystem {
public:
    explicit PhysicsWorld(Scene& scene);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void physicsStep(float dt) override;
    // While every object goes, Bullet keeps no pairs (each removal would look through all of
    // them), the contacts and trigger stays end at once, and removed entries leave holes
    // closed up at the end.
    void releasingAll(bool started) override;

    bool raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                 RaycastHit& hit, std::uint32_t layerMask = Layers::kDefaultRaycastMask,
                 bool hitTriggers = false);
    bool sphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction,
                    float maxDistance, RaycastHit& hit,
                    std::uint32_t layerMask = Layers::kDefaultRaycastMask,
                    bool hitTriggers = false);
    std::vector<Collider*> overlapSphere(const glm::vec3& center, float radius,
                                         std::uint32_t layerMask = Layers::kDefaultRaycastMask,
                                         bool hitTriggers = false);

    glm::vec3 gravity() const;
    void setGravity(const glm::vec3& g);  // (0, -9.81, 0) by default
    int colliderCount() const;            // registered and built

    // Component side.
    void addCollider(Collider& c);
    void removeCollider(Collider& c);
    void addBody(Rigidbody& b);
    void removeBody(Rigidbody& b);
    glm::vec3 bodyVelocity(const Rigidbody& b) const;
    void setBodyVelocity(Rigidbody& b, const glm::vec3& v);
    // Sweeps a dynamic body from where the world last had it to target now (see
    // Rigidbody::movePosition) and returns where it stopped.
    glm::vec3 moveBody(Rigidbody& b, const glm::vec3& target);
    glm::vec3 bodyAngularVelocity(const Rigidbody& b) const;
    void setBodyAngularVelocity(Rigidbody& b, const glm::vec3& w);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};
