/*
 * Chooses a target by flat geometry and leaves the final say to physics. shoot gathers the tagged
 * monsters in a strip ahead of the shooter, sorts them by distance along its facing, then casts a
 * ray at each in turn until one lands on a monster.
 */
#include "weapons/AimAssist.h"

#include <algorithm>
#include <vector>

#include "platform/core/Layers.h"
#include "platform/core/Scene.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "vocab/Tags.h"

namespace {
constexpr float kDefaultRadius = 0.4f;  // a monster without a capsule

glm::vec3 flat(glm::vec3 v) {
    v.y = 0.0f;
    return v;
}

struct Candidate {
    float along;
    glm::vec3 middle;
};
}  // namespace

std::optional<RaycastHit> AimAssist::shoot(float range) const {
    const Transform& self = transform();
    glm::vec3 feet = self.position();
    glm::vec3 facing = flat(self.forward());
    // Looking straight up or down leaves no horizontal direction, and normalizing a zero vector
    // would give NaN.
    if (glm::length(facing) < 1e-4f) return std::nullopt;
    facing = glm::normalize(facing);
    std::vector<Candidate> band;
    for (GameObject* m : scene().findGameObjectsWithTag(tag::kDummie)) {
        if (m->isDestroyMarked()) continue;
        glm::vec3 at = m->transform().position();
        glm::vec3 to = flat(at - feet);
        float along = glm::dot(to, facing);
        if (along <= 0.0f || along > reach) continue;
        const auto* capsule = m->getComponent<CapsuleCollider>();
        float radius = capsule ? capsule->radius : kDefaultRadius;
        // Removing the part along the facing leaves the sideways offset: with radius 0.4 and
        // margin 0.3, a monster 0.6 to the side counts and one 0.8 away does not.
        if (glm::length(to - facing * along) > radius + margin) continue;
        float middle = capsule ? capsule->center.y : 0.5f;
        band.push_back({along, at + glm::vec3(0.0f, middle, 0.0f)});
    }
    std::sort(band.begin(), band.end(),
              [](const Candidate& a, const Candidate& b) { return a.along < b.along; });
    // The shooter's own body never takes its shot.
    const std::uint32_t mask = Layers::kDefaultRaycastMask & ~Layers::mask(gameObject().layer());
    glm::vec3 chest = feet + glm::vec3(0.0f, chestHeight, 0.0f);
    for (const Candidate& c : band) {
        RaycastHit hit;
        if (!Physics::raycast(chest, c.middle - chest, range, hit, mask) || !hit.gameObject)
            continue;
        // Another monster standing in the way also counts as the hit.
        if (hit.gameObject->compareTag(tag::kDummie)) return hit;
    }
    return std::nullopt;
}
