#pragma once
// The rifle: one shot attempt every frame the fire button is held (no latch, no cooldown),
// each spending one "danak" round and hurting the monster the camera ray hits by
// 20 + 5 x "levelsungak".
#include <algorithm>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Saturate.h"
#include "platform/core/Template.h"

class AudioSource;
class AimAssist;
class JoyButton;

class AKgun : public Component {
public:
    static constexpr int kBaseDamage = 20;
    static constexpr int kDamagePerLevel = 5;

    float range = 100.0f;
    Ref<GameObject> fpsCam;
    std::vector<TemplateRef> muzzelFlash;  // at least five
    Ref<GameObject> muzzelSpawn;
    Ref<AudioSource> shootsound;
    Ref<AudioSource> hetdansound;

    void awake() override;
    void update() override { ShootingBullet(); }
    void ShootingBullet();
    void ShootMethod();

    // Computed wide and clamped to 0 .. the 32-bit limit, for any saved level.
    static int damageAt(int level) {
        return std::max(0, saturate::linear(kBaseDamage, kDamagePerLevel, level));
    }

private:
    Ref<GameObject> holdFlash;
    Ref<JoyButton> jbt;
    Ref<AimAssist> assist;  // the scene's, if it has one
    int bulletsInGun = 0;   // unused
};
