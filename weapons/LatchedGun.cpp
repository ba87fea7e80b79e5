#include "weapons/LatchedGun.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "player/JoyButton.h"
#include "weapons/GunKit.h"

void LatchedGun::awake() {
    jbt = Ref<JoyButton>(gunkit::findFireButton(scene()));
}

bool LatchedGun::pressed() const {
    JoyButton* b = jbt.get();
    return b && b->Pressed;
}

void LatchedGun::ShootingBullet() {
    if (!isShooting && pressed()) {
        isShooting = true;
        ShootMethod();
    }
    if (isShooting && !pressed()) isShooting = false;
    timewaitNextFire -= roundsPerSecond * Time::deltaTime();
}
