/*
 * Holds the steps of a shot that the guns have in common. fireHitscan runs the full sequence: it
 * checks the saved rounds, plays the sound, creates the flash, casts the aim ray, shows the
 * result, applies the damage and spends the round. Guns with their own firing rules call
 * castAimRay, play and lookRotation directly. No state is kept here between calls; what lasts goes
 * into the saved values and the caller's flash reference.
 */
#include "weapons/GunKit.h"

#include "enemies/EnemyControl.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/physics/Physics.h"
#include "platform/store/Prefs.h"
#include "player/JoyButton.h"
#include "visuals/Feedback.h"
#include "weapons/AimAssist.h"

namespace gunkit {
namespace {
constexpr int kFlashChoices = 5;
constexpr glm::vec3 kTracerColour{2.0f, 1.5f, 0.7f};
}  // namespace

bool castAimRay(const Ref<GameObject>& aim, const Ref<AimAssist>& assist, float range,
                RaycastHit& hit) {
    // An assist that finds no monster falls through to the aim object's own ray, so walls can
    // still be shot.
    if (const AimAssist* helper = assist.get()) {
        if (std::optional<RaycastHit> aimed = helper->shoot(range)) {
            hit = *aimed;
            return true;
        }
    }
    GameObject* a = aim.get();
    if (!a) return false;
    const Transform& t = a->transform();
    return Physics::raycast(t.position(), t.forward(), range, hit);
}

void play(const Ref<AudioSource>& source) {
    if (AudioSource* s = source.get()) s->play();
}

GameObject* spawnFlash(const std::vector<TemplateRef>& flashes, const Ref<GameObject>& spawn) {
    GameObject* at = spawn.get();
    if (!at) return nullptr;
    if (flashes.size() < kFlashChoices) {
        Log::warning("weapons", "a gun needs five muzzle flashes", at);
        return nullptr;
    }
    const TemplateRef& flash = flashes[static_cast<size_t>(Random::rangeInt(0, kFlashChoices))];
    if (!flash) return nullptr;
    Transform& t = at->transform();
    glm::quat rotation = t.rotation() * Transform::fromEuler({0.0f, 0.0f, 90.0f});
    return &at->scene().instantiate(*flash, t.position(), rotation, &t);
}

glm::quat lookRotation(const glm::vec3& direction) {
    float length = glm::length(direction);
    // Too short to give a direction, as when both ends of a beam coincide; the identity avoids
    // dividing by almost zero.
    if (length < 1e-6f) return glm::quat(1, 0, 0, 0);
    glm::vec3 forward = direction / length;
    glm::vec3 up(0, 1, 0);
    // Close to vertical, the cross product with world up shrinks toward zero and cannot be
    // normalized, so a Z axis stands in. For forward (0, 1, 0), up becomes (0, 0, -1) and right
    // comes out as (1, 0, 0).
    if (std::abs(glm::dot(forward, up)) > 0.999f) up = glm::vec3(0, 0, forward.y > 0 ? -1 : 1);
    glm::vec3 right = glm::normalize(glm::cross(up, forward));
    up = glm::cross(forward, right);
    return glm::quat_cast(glm::mat3(right, up, forward));
}

bool fireHitscan(const HitscanParts& gun, const char* ammoKey, const char* levelKey,
                 int (*damageAt)(int), Ref<GameObject>& flash) {
    if (Prefs::getInt(ammoKey) < 1) {
        play(gun.emptySound);
        return false;
    }
    play(gun.shotSound);
    flash = Ref<GameObject>(spawnFlash(gun.flashes, gun.flashSpawn));
    RaycastHit hit;
    const bool struck = castAimRay(gun.aim, gun.assist, gun.range, hit) && hit.gameObject;
    EnemyControl* enemy = struck ? hit.gameObject->getComponent<EnemyControl>() : nullptr;
    // Sparks are requested whenever no EnemyControl was struck; on a miss the null hit keeps
    // showShot from drawing them.
    showShot(gun, struck ? &hit : nullptr, enemy == nullptr);
    if (enemy) enemy->TakeDamage(static_cast<float>(damageAt(Prefs::getInt(levelKey))));
    // Reached on a miss too: every shot that gets past the ammunition check costs a round.
    Prefs::addInt(ammoKey, -1);
    return true;
}

void showShot(const HitscanParts& gun, const RaycastHit* hit, bool sparks) {
    GameObject* muzzle = gun.flashSpawn.get();
    GameObject* aim = gun.aim.get();
    if (!muzzle || !aim) return;
    Scene& scene = muzzle->scene();
    const Transform& m = muzzle->transform();
    feedback::muzzleFlash(scene, m.position(), m.forward());
    // On a miss the tracer ends at full range along the aim line, measured from the aim object and
    // not from the muzzle.
    const glm::vec3 end =
        hit ? hit->point : aim->transform().position() + aim->transform().forward() * gun.range;
    feedback::tracer(scene, m.position(), end, kTracerColour);
    if (hit && sparks) feedback::sparks(scene, hit->point, hit->normal);
}

bool timeFrozen() {
    return Time::timeScale() <= 0.0f;
}

AimAssist* findAimAssist(Scene& scene) {
    return scene.findObjectOfType<AimAssist>(true);
}

JoyButton* findFireButton(Scene& scene) {
    return scene.findObjectOfType<JoyButton>(true);
}
}  // namespace gunkit
