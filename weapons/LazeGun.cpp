/*
 * Drives a continuous beam instead of single shots. Each update either runs ShootLaser or hides
 * the beam. ShootLaser checks the stored energy and spends the frame's time before it casts the
 * ray, so a miss costs as much as a hit. Energy and level are read from the saved values at each
 * use, so a change made elsewhere counts from the next read.
 */
#include "weapons/LazeGun.h"

#include <string>

#include "enemies/EnemyControl.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Label.h"
#include "player/JoyButton.h"
#include "vocab/SaveKeys.h"
#include "vocab/Tags.h"
#include "weapons/AimAssist.h"
#include "weapons/BeamLine.h"
#include "weapons/GunKit.h"

void LazeGun::awake() {
    jbt = Ref<JoyButton>(gunkit::findFireButton(scene()));
    assist = Ref<AimAssist>(gunkit::findAimAssist(scene()));
}

void LazeGun::onDisable() {
    // A disabled component gets no more updates, so without this a beam showing at that moment
    // would stay visible.
    if (BeamLine* beam = lr.get()) beam->setShown(false);
}

void LazeGun::shootingBullet() {
    JoyButton* b = jbt.get();
    if (b && b->Pressed && !gunkit::timeFrozen()) {
        ShootLaser();
    } else if (BeamLine* beam = lr.get()) {
        beam->setShown(false);
    }
}

float LazeGun::takeMana() const {
    // The result can dip below zero: 0.01 left and a 0.016 s frame give -0.006, which the next
    // ShootLaser call sets back to 0.
    return Prefs::getFloat(savekey::kDanlaser) - Time::deltaTime();
}

void LazeGun::ShootLaser() {
    if (Prefs::getFloat(savekey::kDanlaser) <= 0.0f) {
        Prefs::setFloat(savekey::kDanlaser, 0.0f);
        gunkit::play(hetdansound);
        return;
    }
    GameObject* muzzle = muzzelSpawn.get();
    if (lasereff2 && muzzle) {
        scene().instantiate(*lasereff2, muzzle->transform().position(),
                            muzzle->transform().rotation());
    }
    BeamLine* beam = lr.get();
    if (beam) beam->setShown(true);
    Prefs::setFloat(savekey::kDanlaser, takeMana());
    gunkit::play(shootsound);
    RaycastHit hit;
    if (!gunkit::castAimRay(fpsCam, assist, kRange, hit) || !hit.collider) return;
    if (lasereff2) scene().instantiate(*lasereff2, hit.point, gunkit::lookRotation(hit.normal));
    if (beam) {
        if (muzzle) beam->setPosition(0, muzzle->transform().position());
        beam->setPosition(1, hit.point);
    }
    GameObject& target = hit.collider->gameObject();
    if (!target.compareTag(tag::kDummie)) return;
    if (EnemyControl* enemy = target.getComponent<EnemyControl>()) {
        enemy->TakeDamage(
            static_cast<float>(damagePerFrame(Prefs::getInt(savekey::kLevelsunglaser))));
        Log::info("weapons", "laser hit, monster health " + Label::format(enemy->health), &target);
    }
}

void LazeGun::upLevelGun() {
    levelGun = Prefs::getInt(savekey::kLevelsunglaser);
    // A saved level of 10 still passes and becomes 11; from 11 on, the saved level stays as it is.
    if (levelGun > kFreeLevelLimit) return;
    levelGun += 1;
    Prefs::setInt(savekey::kLevelsunglaser, levelGun);
}
