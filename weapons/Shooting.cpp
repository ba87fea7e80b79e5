/*
 * Turns a permitted shot into a bullet object, a muzzle flash, a fresh cooldown and one round
 * less.
 */
#include "weapons/Shooting.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "weapons/GunKit.h"

void Shooting::ShootMethod() {
    if (timewaitNextFire > 0.0f || bulletsInGun <= 0.0f) return;
    GameObject* spawn = bulletSpawnPlace.get();
    if (bullet && spawn) {
        const Transform& t = spawn->transform();
        scene().instantiate(*bullet, t.position(), t.rotation());
    } else {
        // Only the bullet is skipped: the flash, the cooldown and the spent round still follow.
        Log::warning("weapons", "the projectile gun needs a bullet and a spawn place",
                     &gameObject());
    }
    holdFlash = Ref<GameObject>(gunkit::spawnFlash(muzzelFlash, muzzelSpawn));
    timewaitNextFire = 1.0f;
    bulletsInGun -= 1.0f;
}
