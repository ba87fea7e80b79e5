/*
 * Runs the trigger logic each frame and leaves the shot to ShootMethod, which has to test and set
 * the cooldown itself, since an attempt is made here even while it runs.
 */
#include "weapons/LatchedGun.h"

#include "platform/core/Assert.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "player/JoyButton.h"
#include "weapons/AimAssist.h"
#include "weapons/GunKit.h"

void LatchedGun::awake() {
    jbt = Ref<JoyButton>(gunkit::findFireButton(scene()));
    assist = Ref<AimAssist>(gunkit::findAimAssist(scene()));
}

bool LatchedGun::pressed() const {
    JoyButton* b = jbt.get();
    return b && b->Pressed;
}

void LatchedGun::ShootingBullet() {
    MAZE_ASSERT(roundsPerSecond > 0.0f,
                "a latched gun's roundsPerSecond must be above 0: set it in the scene");
    // Leaving here holds both latch and cooldown still while time is frozen.
    if (gunkit::timeFrozen()) return;
    if (!isShooting && pressed()) {
        isShooting = true;
        ShootMethod();
    }
    if (isShooting && !pressed()) isShooting = false;
    timewaitNextFire -= roundsPerSecond * Time::deltaTime();
}
