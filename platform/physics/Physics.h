#pragma once
// Physics settings shared by every scene (the layer collision table) and queries on the
// current scene's world. Queries skip layers outside layerMask and, unless asked, triggers.
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "platform/core/Layers.h"
#include "platform/physics/RaycastHit.h"

class Collider;

class Physics {
public:
    // Which layers touch which (symmetric; every pair collides until told otherwise).
    // A change also applies to worlds already running, from their next step.
    static void setLayerCollision(int a, int b, bool collide);
    static bool layersCollide(int a, int b);
    static void resetLayerCollisions();  // everything collides again
    static unsigned layerTableRevision();

    // Closest hit along direction (need not be normalised) within maxDistance.
    static bool raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                        RaycastHit& hit, std::uint32_t layerMask = Layers::kDefaultRaycastMask,
                        bool hitTriggers = false);
    // The first collider that a sphere of radius, moved from origin along direction up to
    // maxDistance, runs into: hit.distance is how far its centre went before touching,
    // hit.point where it touches. A collider the sphere overlaps where it starts is not
    // reliably hit (as a ray ignores a box it starts inside): start it in clear space.
    static bool sphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction,
                           float maxDistance, RaycastHit& hit,
                           std::uint32_t layerMask = Layers::kDefaultRaycastMask,
                           bool hitTriggers = false);
    // Every collider overlapping the sphere, each once.
    static std::vector<Collider*> overlapSphere(
        const glm::vec3& center, float radius,
        std::uint32_t layerMask = Layers::kDefaultRaycastMask, bool hitTriggers = false);
};
