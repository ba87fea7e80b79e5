#include "weapons/ShootingRaycats.h"

#include "platform/core/GameObject.h"
#include "vocab/SaveKeys.h"
#include "weapons/GunKit.h"

void ShootingRaycats::ShootMethod() {
    if (timewaitNextFire > 0.0f) return;
    // The cooldown starts only when a round was fired; the empty click leaves it alone.
    if (gunkit::fireHitscan(
            {fpsCam, assist, range, muzzelFlash, muzzelSpawn, shootsound, hetdansound},
            savekey::kDansungluc, savekey::kLevelsungluc, &damageAt, holdFlash)) {
        timewaitNextFire = 1.0f;
    }
    (void)bulletsInGun;
}
