#include "app/AutopilotGunner.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>

#include "app/Heading.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiModule.h"
#include "vocab/SaveKeys.h"
#include "vocab/Tags.h"
#include "weapons/AimAssist.h"
#include "weapons/GunKit.h"

namespace {
constexpr float kShotRange = 100.0f;          // the guns' own reach
constexpr float kChestHeight = 1.0f;          // sight lines start and end here
constexpr float kSightStart = 0.45f;          // past the character's own capsule
constexpr float kAimFullTurnDegrees = 30.0f;  // heading error that gives a full turn
constexpr float kAlignedDegrees = 6.0f;  // within this, a missed ray means out of the ray's reach

glm::vec2 centreOf(const Button& b) {
    ScreenRect r = b.screenRect();
    return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
}
}  // namespace

void AutopilotGunner::reset() {
    inHand_ = nullptr;
    choosing_ = nullptr;
    fireDown_ = false;
    target_.reset();
    ignored_.clear();
}

bool AutopilotGunner::ignored(const GameObject* monster) const {
    double now = Time::time();
    for (const Ignored& i : ignored_) {
        if (i.monster.get() == monster && now < i.until) return true;
    }
    return false;
}

// The gun it would rather hold: the launcher while two or more monsters are ahead (its blast
// takes them all) or one is close, else the laser while it has energy, the rifle while it has
// rounds, else the pistol. Only guns owned and loaded count.
const char* AutopilotGunner::wantedGun(Scene& scene, GameObject& player) const {
    bool launcher =
        Prefs::getInt(savekey::kBuysungrocket) != 0 && Prefs::getInt(savekey::kDanbapchuoi) > 0;
    if (launcher && (monstersAhead(scene, player, kEngageDistance) >= 2 ||
                     monstersAhead(scene, player, kCloseDistance) >= 1))
        return "sungbapchuoi";
    if (Prefs::getInt(savekey::kBuysunglaser) != 0 && Prefs::getFloat(savekey::kDanlaser) > 0.5f)
        return "laser";
    if (Prefs::getInt(savekey::kBuysungak) != 0 && Prefs::getInt(savekey::kDanak) > 0)
        return "sungAK";
    return "sungluc";
}

// Presses the button of the gun it wants when that is not in hand (down one frame, up the
// next); true while it is busy doing so.
bool AutopilotGunner::chooseGun(Scene& scene, GameObject& player) {
    if (choosing_) {
        if (Button* b = UiModule::findButton(scene, choosing_))
            Input::pointerEvent(kPointerId, PointerPhase::Up, centreOf(*b));
        inHand_ = choosing_;
        choosing_ = nullptr;
        return true;
    }
    const char* wanted = wantedGun(scene, player);
    if (inHand_ && std::string_view(inHand_) == wanted) return false;
    Button* b = UiModule::findButton(scene, wanted);
    if (!b) return false;
    Input::pointerEvent(kPointerId, PointerPhase::Down, centreOf(*b));
    choosing_ = wanted;
    return true;
}

// A monster in its way that it can see: ahead, within engaging distance, nothing between;
// its distance (within reach), or a negative value.
float AutopilotGunner::sightOf(GameObject& player, GameObject& monster, float reach) const {
    const Transform& self = player.transform();
    glm::vec3 eye = self.position() + glm::vec3(0, kChestHeight, 0);
    if (monster.isDestroyMarked() || ignored(&monster)) return -1.0f;
    glm::vec3 to = monster.transform().position() + glm::vec3(0, kChestHeight * 0.6f, 0) - eye;
    float d = glm::length(to);
    if (d > reach || d < 1e-3f) return -1.0f;
    if (std::abs(heading::signedAngle(self.forward(), to)) > kAheadDegrees) return -1.0f;
    glm::vec3 dir = to / d;
    RaycastHit hit;
    if (Physics::raycast(eye + dir * kSightStart, dir, d, hit) && hit.gameObject != &monster)
        return -1.0f;
    return d;
}

int AutopilotGunner::monstersAhead(Scene& scene, GameObject& player, float reach) const {
    int n = 0;
    for (GameObject* m : scene.findGameObjectsWithTag(tag::kDummie))
        n += sightOf(player, *m, reach) >= 0.0f;
    return n;
}

GameObject* AutopilotGunner::pickTarget(Scene& scene, GameObject& player) const {
    GameObject* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (GameObject* m : scene.findGameObjectsWithTag(tag::kDummie)) {
        float d = sightOf(player, *m, kEngageDistance);
        if (d < 0.0f || d >= bestDistance) continue;
        best = m;
        bestDistance = d;
    }
    return best;
}

// The guns' own shot ray (the camera's, or the aim assist's toward a monster ahead).
bool AutopilotGunner::rayHitsMonster(Scene& scene) const {
    Ref<GameObject> camera(scene.findWithTag(tag::kMainCamera));
    Ref<AimAssist> assist(gunkit::findAimAssist(scene));
    RaycastHit hit;
    return gunkit::castAimRay(camera, assist, kShotRange, hit) && hit.gameObject &&
           hit.gameObject->compareTag(tag::kDummie);
}

void AutopilotGunner::pressFire(Scene& scene, bool wanted) {
    // The laser burns while held; the other guns fire once per press: a held press is
    // released the next frame.
    bool holds = inHand_ && std::string_view(inHand_) == "laser";
    if (fireDown_ && holds && wanted) return;
    if (fireDown_) {
        Input::pointerEvent(kPointerId, PointerPhase::Up, firePoint_);
        fireDown_ = false;
        return;
    }
    if (!wanted) return;
    Button* b = UiModule::findButton(scene, "fire");
    if (!b) return;
    firePoint_ = centreOf(*b);
    Input::pointerEvent(kPointerId, PointerPhase::Down, firePoint_);
    fireDown_ = true;
    ++shots_;
}

glm::vec2 AutopilotGunner::step(Scene& scene, GameObject& player, glm::vec2 drive) {
    if (!fireDown_ && chooseGun(scene, player)) return drive;
    bool onTarget = rayHitsMonster(scene);
    pressFire(scene, onTarget);
    // Only a monster on the way it is walking is worth a turn; at a corner the drive turns.
    GameObject* target = drive.y > 0.0f ? pickTarget(scene, player) : nullptr;
    if (!target) return drive;
    double now = Time::time();
    if (target_.get() != target) {
        target_ = Ref<GameObject>(target);
        engagedSince_ = now;
    }
    const Transform& t = player.transform();
    glm::vec3 to = target->transform().position() - t.position();
    float angle = heading::signedAngle(t.forward(), to);
    // Faced too long, or faced and still out of the ray's reach: leave it to the drive.
    bool outOfReach = !onTarget && std::abs(angle) < kAlignedDegrees;
    if (outOfReach || now - engagedSince_ > kMaxEngageSeconds) {
        std::erase_if(ignored_, [now](const Ignored& i) { return !i.monster || now >= i.until; });
        ignored_.push_back({target_, now + kIgnoreSeconds});
        target_.reset();
        return drive;
    }
    return {std::clamp(angle / kAimFullTurnDegrees, -1.0f, 1.0f), drive.y};
}
