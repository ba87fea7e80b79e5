#pragma once
// The projectile gun: one shot attempt per press of the fire button with the shared latch
// and cooldown; a shot creates a bullet object (which casts its own ray) at the barrel and a
// muzzle flash, and takes one of the rounds counted in memory only (nothing refills them).
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "weapons/LatchedGun.h"

class Shooting : public LatchedGun {
public:
    Shooting() : LatchedGun(0.0f) {}

    float bulletIhave = 40.0f;             // unused
    float bulletsInGun = 20.0f;            // rounds in hand; a shot needs it above 0
    TemplateRef bullet;                    // carries BulletScript
    Ref<GameObject> bulletSpawnPlace;      // position and rotation of new bullets
    std::vector<TemplateRef> muzzelFlash;  // at least five
    Ref<GameObject> muzzelSpawn;           // flashes are created here and attached to it

    void ShootMethod() override;
    GameObject* lastFlash() const { return holdFlash.get(); }

private:
    Ref<GameObject> holdFlash;
};
