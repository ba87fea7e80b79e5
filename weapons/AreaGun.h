#pragma once
// What both launchers share: a press fires the camera ray; where it hits, an explosion
// effect and its shockwave appear and every collider tagged "Dummie" within explosionRadius
// of the hit object's position (all layers, walls in between or not) loses its object
// outright, in its death's burst: no damage call, so such monsters pay no gold and drop
// nothing. A shot into empty space
// spends nothing and leaves the cooldown as it was. The variants differ in how they count
// rounds (RocketGun, BapchuoiGun).
#include "platform/core/Template.h"
#include "weapons/LatchedGun.h"

class AudioSource;

class AreaGun : public LatchedGun {
public:
    float range = 100.0f;
    Ref<GameObject> fpsCam;
    Ref<GameObject> muzzelSpawn;  // unused by the launchers
    Ref<AudioSource> shootsound;
    Ref<AudioSource> hetdansound;
    TemplateRef hieuung;           // explosion effect, created at the hit point
    float explosionRadius = 0.0f;  // blast sphere radius, world units (setting)

protected:
    using LatchedGun::LatchedGun;
    // Shot sound, ray, effect and blast. True when the ray hit something.
    bool fireBlast();

    Ref<GameObject> holdFlash;  // unused by the launchers
};
