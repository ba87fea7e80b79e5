/*
 * Looks up the scene's fire button and aim assist once in awake, then turns each frame with the
 * button held and time running into one gunkit::fireHitscan call, which does the paying, sounds,
 * effects and damage.
 */
#include "weapons/AKgun.h"

#include "platform/core/GameObject.h"
#include "player/JoyButton.h"
#include "vocab/SaveKeys.h"
#include "weapons/AimAssist.h"
#include "weapons/GunKit.h"

void AKgun::awake() {
    jbt = Ref<JoyButton>(gunkit::findFireButton(scene()));
    assist = Ref<AimAssist>(gunkit::findAimAssist(scene()));
}

void AKgun::ShootingBullet() {
    if (gunkit::timeFrozen()) return;
    if (JoyButton* b = jbt.get(); b && b->Pressed) ShootMethod();
}

void AKgun::ShootMethod() {
    gunkit::fireHitscan({fpsCam, assist, range, muzzelFlash, muzzelSpawn, shootsound, hetdansound},
                        savekey::kDanak, savekey::kLevelsungak, &damageAt, holdFlash);
    (void)bulletsInGun;
}
