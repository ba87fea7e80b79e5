#pragma once
// Base of the collider components. A collider follows its object's transform (position,
// rotation, lossy scale) and layer. It belongs to the Rigidbody on its own object or the
// nearest parent; without one it is static (static colliders never test each other). A
// trigger reports entries through onTriggerEnter and never produces contacts.
// Settings are read when the collider is enabled; change them before awake or toggle the
// component to apply a new shape.
#include <glm/glm.hpp>

#include "platform/core/Component.h"

class PhysicsWorld;
class Rigidbody;
struct PhysicsEntry;

class Collider : public Component {
public:
    ~Collider() override;

    bool isTrigger = false;

    // The enabled Rigidbody on this object or its nearest parent that has one, else null.
    Rigidbody* attachedRigidbody() const;

    // When it joined its world, counted there (0: never). The world keeps and tells contact
    // pairs and what is inside a trigger in this order, the same in every run.
    long worldOrder() const { return worldOrder_; }

    // The shape's bounds in the object's local space (before scale), centre included.
    // Boxes are exact; spheres and capsules give their enclosing box.
    virtual void localBounds(glm::vec3& min, glm::vec3& max) const = 0;

    void onEnable() override;
    void onDisable() override;

private:
    friend class PhysicsWorld;
    PhysicsWorld* world_ = nullptr;  // set while registered
    PhysicsEntry* entry_ = nullptr;  // the Bullet object carrying this shape, once built
    int childIndex_ = 0;             // index in a rigid body's compound shape
    int pendingSlot_ = -1;           // in the world's list of colliders to build, while there
    long worldOrder_ = 0;
    // Waiting, on an object marked for destruction, when a query passed it by (it was not in
    // the query's way): the next step builds it, as if the query had.
    bool passedByQuery_ = false;
};
