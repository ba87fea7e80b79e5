#include "weapons/ShootingRaycats.h"

#include "enemies/EnemyControl.h"
#include "platform/core/GameObject.h"
#include "platform/store/Prefs.h"
#include "weapons/GunKit.h"

void ShootingRaycats::ShootMethod() {
    if (timewaitNextFire > 0.0f) return;
    if (Prefs::getInt("dansungluc") < 1) {
        gunkit::play(hetdansound);
        return;
    }
    gunkit::play(shootsound);
    holdFlash = Ref<GameObject>(gunkit::spawnFlash(muzzelFlash, muzzelSpawn));
    RaycastHit hit;
    if (gunkit::castAimRay(fpsCam, range, hit) && hit.gameObject) {
        if (EnemyControl* enemy = hit.gameObject->getComponent<EnemyControl>()) {
            enemy->TakeDamage(static_cast<float>(damageAt(Prefs::getInt("levelsungluc"))));
        }
    }
    timewaitNextFire = 1.0f;
    Prefs::setInt("dansungluc", Prefs::getInt("dansungluc") - 1);
    (void)bulletsInGun;
}
