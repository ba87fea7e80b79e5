#include "platform/physics/Collider.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

Collider::~Collider() {
    if (world_) world_->removeCollider(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
    // Every collider a maze builds asks this: a list is made only where an object holds a
    // body that is switched off.
    for (const Transform* t = &transform(); t; t = t->parent()) {
        Rigidbody* first = t->gameObject().getComponent<Rigidbody>();
        if (!first) continue;
        if (first->enabled()) return first;
        for (Rigidbody* b : t->gameObject().getComponents<Rigidbody>()) {
            if (b->enabled()) return b;
        }
    }
    return nullptr;
}

void Collider::onEnable() {
    scene().system<PhysicsWorld>().addCollider(*this);
}

void Collider::onDisable() {
    if (world_) world_->removeCollider(*this);
}
