#pragma once
// The pistol: one shot per press with a cooldown, a random muzzle flash of five, a camera
// ray that hurts the monster it hits by 10 + 3 x "levelsungluc", one "dansungluc" round per
// shot whether or not it hit.
#include <algorithm>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Saturate.h"
#include "platform/core/Template.h"
#include "weapons/LatchedGun.h"

class AudioSource;

class ShootingRaycats : public LatchedGun {
public:
    static constexpr int kBaseDamage = 10;
    static constexpr int kDamagePerLevel = 3;

    ShootingRaycats() : LatchedGun(0.0f) {}

    float range = 100.0f;    // shot ray length
    Ref<GameObject> fpsCam;  // the view camera's object: the ray's start and direction
    std::vector<TemplateRef> muzzelFlash;  // at least five
    Ref<GameObject> muzzelSpawn;           // flashes are created here and attached to it
    Ref<AudioSource> shootsound;
    Ref<AudioSource> hetdansound;  // out of rounds

    void ShootMethod() override;
    GameObject* lastFlash() const { return holdFlash.get(); }

    // Damage the pistol deals at an upgrade level (the shop's label shows the same).
    // Computed wide and clamped to 0 .. the 32-bit limit, for any saved level.
    static int damageAt(int level) {
        return std::max(0, saturate::linear(kBaseDamage, kDamagePerLevel, level));
    }

private:
    Ref<GameObject> holdFlash;
    int bulletsInGun = 0;  // unused
};
