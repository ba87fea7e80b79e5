/*
 * Resolves a bullet's whole flight with one forward ray in update instead of moving it. The tag of
 * what was struck decides between wall mark and blood, and a hit on any object removes the bullet.
 * The first update also schedules a timed removal, which clears away a bullet that struck nothing.
 */
#include "weapons/BulletScript.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "vocab/Tags.h"
#include "weapons/GunKit.h"

namespace {
// The tag of the collider's own object (a monster's child collider counts as the monster).
bool hitTagged(const RaycastHit& hit, std::string_view tag) {
    if (hit.collider && hit.collider->gameObject().compareTag(tag)) return true;
    return hit.gameObject && hit.gameObject->compareTag(tag);
}
}  // namespace

void BulletScript::update() {
    const Transform& t = transform();
    RaycastHit hit;
    const std::uint32_t mask = Layers::kDefaultRaycastMask & ~ignoreLayer;
    if (Physics::raycast(t.position(), t.forward(), maxDistance, hit, mask) && hit.gameObject) {
        if (decalHitWall) {
            const glm::quat facing = gunkit::lookRotation(hit.normal);
            if (hitTagged(hit, tag::kLevelPart)) {
                // Lifted off along the normal, because a mark lying exactly in the wall's plane
                // would flicker against it.
                scene().instantiate(*decalHitWall, hit.point + hit.normal * floatInfrontOfWall,
                                    facing);
                Log::info("weapons", tag::kLevelPart, &gameObject());
            } else if (hitTagged(hit, tag::kDummie) && bloodEffect) {
                scene().instantiate(*bloodEffect, hit.point, facing);
                Log::info("weapons", "zoombie", &gameObject());
            }
        }
        destroy(gameObject());
    }
    // The flag makes this request once, not again on each later frame.
    if (!lifeScheduled_) destroy(gameObject(), kLifeSeconds);
    lifeScheduled_ = true;
}
