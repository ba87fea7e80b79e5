#pragma once
// The fire input shared by the pistol and both launchers: one shot attempt per press of the
// fire button, and a cooldown that a fired shot sets to 1.0 and that drains by
// roundsPerSecond per second, so shots are at least 1 / roundsPerSecond seconds apart. A
// press made while the cooldown runs is lost; the player releases and presses again.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class AimAssist;
class JoyButton;

class LatchedGun : public Component {
public:
    float roundsPerSecond = 0.0f;  // cooldown drain per second; must be above 0 (setting)

    void awake() override;
    void update() override { ShootingBullet(); }

    // The per-frame input routine: latch, attempt, release, drain.
    void ShootingBullet();
    virtual void ShootMethod() = 0;

    bool shooting() const { return isShooting; }
    float cooldown() const { return timewaitNextFire; }

protected:
    explicit LatchedGun(float initialCooldown) : timewaitNextFire(initialCooldown) {}
    bool pressed() const;

    Ref<JoyButton> jbt;
    Ref<AimAssist> assist;  // the scene's, if it has one
    bool isShooting = false;
    float timewaitNextFire;  // a shot needs it at 0 or below; no lower bound
};
