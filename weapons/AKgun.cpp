#include "weapons/AKgun.h"

#include "enemies/EnemyControl.h"
#include "platform/core/GameObject.h"
#include "platform/store/Prefs.h"
#include "player/JoyButton.h"
#include "weapons/GunKit.h"

void AKgun::awake() {
    jbt = Ref<JoyButton>(gunkit::findFireButton(scene()));
}

void AKgun::ShootingBullet() {
    if (JoyButton* b = jbt.get(); b && b->Pressed) ShootMethod();
}

void AKgun::ShootMethod() {
    if (Prefs::getInt("danak") < 1) {
        gunkit::play(hetdansound);
        return;
    }
    gunkit::play(shootsound);
    holdFlash = Ref<GameObject>(gunkit::spawnFlash(muzzelFlash, muzzelSpawn));
    RaycastHit hit;
    if (gunkit::castAimRay(fpsCam, range, hit) && hit.gameObject) {
        if (EnemyControl* enemy = hit.gameObject->getComponent<EnemyControl>()) {
            enemy->TakeDamage(static_cast<float>(damageAt(Prefs::getInt("levelsungak"))));
        }
    }
    Prefs::setInt("danak", Prefs::getInt("danak") - 1);
    (void)bulletsInGun;
}
