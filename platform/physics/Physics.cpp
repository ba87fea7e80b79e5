/*
 * Keeps one layer table for the whole process, a row of bits per layer, and passes queries on to
 * the current scene's PhysicsWorld. Writes to the table raise a revision; a world compares it at
 * its next step and refilters its entries if it differs. Without an engine or scene, queries find
 * nothing.
 */
#include "platform/physics/Physics.h"

#include <array>

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/physics/PhysicsWorld.h"

namespace {
struct LayerTable {
    std::array<std::uint32_t, Layers::kCount> rows;
    unsigned revision = 0;
    LayerTable() { rows.fill(~0u); }
};

LayerTable& table() {
    static LayerTable t;
    return t;
}

bool valid(int layer) {
    return layer >= 0 && layer < Layers::kCount;
}

PhysicsWorld* currentWorld() {
    Engine* e = Engine::current();
    Scene* s = e ? e->scene() : nullptr;
    return s ? &s->system<PhysicsWorld>() : nullptr;
}
}  // namespace

void Physics::setLayerCollision(int a, int b, bool collide) {
    if (!valid(a) || !valid(b)) return;
    auto& rows = table().rows;
    if (collide) {
        // Both rows change because layersCollide reads just the first layer's: for 2 and 5, row 2
        // gains 5's mask and row 5 gains 2's.
        rows[static_cast<size_t>(a)] |= Layers::mask(b);
        rows[static_cast<size_t>(b)] |= Layers::mask(a);
    } else {
        rows[static_cast<size_t>(a)] &= ~Layers::mask(b);
        rows[static_cast<size_t>(b)] &= ~Layers::mask(a);
    }
    // Raised even if no bit changed, which costs a running world a full refilter.
    ++table().revision;
}

bool Physics::layersCollide(int a, int b) {
    if (!valid(a) || !valid(b)) return false;
    return (table().rows[static_cast<size_t>(a)] & Layers::mask(b)) != 0;
}

void Physics::resetLayerCollisions() {
    table().rows.fill(~0u);
    // Counts on rather than back to 0, which a world could take for the revision it last saw.
    ++table().revision;
}

unsigned Physics::layerTableRevision() {
    return table().revision;
}

bool Physics::raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                      RaycastHit& hit, std::uint32_t layerMask, bool hitTriggers) {
    PhysicsWorld* w = currentWorld();
    // On a miss, hit keeps its old contents.
    return w && w->raycast(origin, direction, maxDistance, hit, layerMask, hitTriggers);
}

bool Physics::sphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction,
                         float maxDistance, RaycastHit& hit, std::uint32_t layerMask,
                         bool hitTriggers) {
    PhysicsWorld* w = currentWorld();
    return w && w->sphereCast(origin, radius, direction, maxDistance, hit, layerMask, hitTriggers);
}

std::vector<Collider*> Physics::overlapSphere(const glm::vec3& center, float radius,
                                              std::uint32_t layerMask, bool hitTriggers) {
    PhysicsWorld* w = currentWorld();
    return w ? w->overlapSphere(center, radius, layerMask, hitTriggers) : std::vector<Collider*>{};
}
