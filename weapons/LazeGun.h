#pragma once
// The laser: while the fire button is held, one frame of beam per frame. Each frame spends
// the frame time from "danlaser", shows the beam from the muzzle to what the camera ray
// (100 long) hits, puts the hit effect at both ends and hurts a "Dummie" monster by
// damageOverTime + 5 x "levelsunglaser" (per frame, not scaled by time). With no energy left
// it writes 0 and plays the empty sound, every frame the button stays held.
#include <algorithm>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Saturate.h"
#include "platform/core/Template.h"

class AudioSource;
class BeamLine;
class AimAssist;
class JoyButton;

class LazeGun : public Component {
public:
    static constexpr float kRange = 100.0f;
    static constexpr int kBaseDamage = 20;  // per frame of beam at level 0
    static constexpr int kDamagePerLevel = 5;
    static constexpr int kFreeLevelLimit = 10;  // upLevelGun raises while the level is at most this

    Ref<BeamLine> lr;  // shown only while the beam fires
    Ref<GameObject> fpsCam;
    Ref<GameObject> muzzelSpawn;
    Ref<AudioSource> shootsound;
    Ref<AudioSource> hetdansound;
    TemplateRef lasereff2;  // created at the muzzle and at the hit point

    void awake() override;
    void update() override { shootingBullet(); }
    void onDisable() override;

    void shootingBullet();
    void ShootLaser();
    // The stored energy less this frame's time.
    float takeMana() const;
    // Raises "levelsunglaser" by one for free while it reads kFreeLevelLimit or less.
    void upLevelGun();

    int damagePerFrame(int level) const {
        return std::max(0, saturate::linear(damageOverTime, kDamagePerLevel, level));
    }
    // The damage per frame of beam at an upgrade level with the default base damage.
    // Computed wide and clamped to 0 .. the 32-bit limit, for any saved level.
    static int damageAt(int level) {
        return std::max(0, saturate::linear(kBaseDamage, kDamagePerLevel, level));
    }

protected:
    Ref<JoyButton> jbt;
    Ref<AimAssist> assist;    // the scene's, if it has one
    bool isShooting = false;  // unused

private:
    int damageOverTime = kBaseDamage;
    int levelGun = 0;
};
