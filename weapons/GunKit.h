#pragma once
// Small pieces the maze guns share: the camera shot ray, sounds, muzzle flashes, the scene's
// fire button and a look rotation for effects placed on surfaces.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Template.h"
#include "platform/physics/RaycastHit.h"

class AimAssist;
class AudioSource;
class GameObject;
class JoyButton;
class Scene;

namespace gunkit {
// The shot ray: the assist's, when it has a monster in its band ahead (see AimAssist);
// otherwise from the aim object's position along its forward axis. Up to range, with the
// default layer mask (triggers are not hit). False when nothing is hit or there is no aim.
bool castAimRay(const Ref<GameObject>& aim, const Ref<AimAssist>& assist, float range,
                RaycastHit& hit);
// The scene's aim assist (inactive objects included), or null: guns find it when created.
AimAssist* findAimAssist(Scene& scene);
// Plays the source from its start when it is set.
void play(const Ref<AudioSource>& source);
// One of the first five flash templates, chosen uniformly, created at the spawn point with
// its rotation turned 90 degrees about its own forward axis and attached to it. Returns the
// flash, or null when the spawn point is missing or fewer than five flashes are given.
GameObject* spawnFlash(const std::vector<TemplateRef>& flashes, const Ref<GameObject>& spawn);
// The rotation whose forward (+Z) axis points along direction.
glm::quat lookRotation(const glm::vec3& direction);
// What a hitscan gun fires with: its aim, reach, flashes and sounds.
struct HitscanParts {
    const Ref<GameObject>& aim;
    const Ref<AimAssist>& assist;
    float range;
    const std::vector<TemplateRef>& flashes;
    const Ref<GameObject>& flashSpawn;
    const Ref<AudioSource>& shotSound;
    const Ref<AudioSource>& emptySound;
};
// One round paid from the saved ammunition key: with none left, the empty sound and false.
// Otherwise the shot sound, a flash (stored in flash) and what showShot shows, the aim ray hurting
// the EnemyControl on the object it hits by damageAt(read levelKey), one round spent, and true.
bool fireHitscan(const HitscanParts& gun, const char* ammoKey, const char* levelKey,
                 int (*damageAt)(int), Ref<GameObject>& flash);
// What the player sees of a hitscan shot: the muzzle's flash and light, a tracer to where
// the ray struck (or out to the gun's range) and, when sparks is set, sparks off the struck
// surface (a wall; a monster shows its own hit).
void showShot(const HitscanParts& gun, const RaycastHit* hit, bool sparks);
// Whether time stands still (the time scale at 0: the shop or the pause card is open). No
// gun fires then, and no beam hurts.
bool timeFrozen();
// The scene's fire button (inactive objects included), or null.
JoyButton* findFireButton(Scene& scene);
}  // namespace gunkit
