/*
 * Turns one aimed ray into a blast: the ray picks the struck object, a sphere search gathers the
 * colliders around it, and the tagged ones lose their objects. The result tells the calling
 * launcher whether the shot landed, so that a miss need not be charged.
 */
#include "weapons/AreaGun.h"

#include <cstdint>

#include "enemies/EnemyControl.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "visuals/Feedback.h"
#include "vocab/Tags.h"
#include "weapons/GunKit.h"

namespace {
constexpr std::uint32_t kAllLayers = ~0u;
}

bool AreaGun::fireBlast() {
    gunkit::play(shootsound);
    RaycastHit hit;
    if (!gunkit::castAimRay(fpsCam, assist, range, hit) || !hit.gameObject) return false;
    if (hieuung) scene().instantiate(*hieuung, hit.point, gunkit::lookRotation(hit.normal));
    feedback::shockwave(scene(), hit.point, explosionRadius);
    glm::vec3 centre = hit.gameObject->transform().position();
    for (Collider* c : Physics::overlapSphere(centre, explosionRadius, kAllLayers, true)) {
        GameObject& struck = c->gameObject();
        if (!struck.compareTag(tag::kDummie)) continue;
        // The burst is shown first, while the monster's object still stands.
        if (const EnemyControl* enemy = struck.getComponent<EnemyControl>()) enemy->showDeath();
        destroy(struck);
    }
    return true;
}
