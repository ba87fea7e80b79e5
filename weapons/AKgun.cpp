#include "weapons/AKgun.h"

#include "platform/core/GameObject.h"
#include "player/JoyButton.h"
#include "vocab/SaveKeys.h"
#include "weapons/GunKit.h"

void AKgun::awake() {
    jbt = Ref<JoyButton>(gunkit::findFireButton(scene()));
}

void AKgun::ShootingBullet() {
    if (JoyButton* b = jbt.get(); b && b->Pressed) ShootMethod();
}

void AKgun::ShootMethod() {
    gunkit::fireHitscan({fpsCam, range, muzzelFlash, muzzelSpawn, shootsound, hetdansound},
                        savekey::kDanak, savekey::kLevelsungak, &damageAt, holdFlash);
    (void)bulletsInGun;
}
