#pragma once
// The launcher that keeps its rounds in hand. The count is taken from "danbapchuoi" when the
// gun is created and again at every shot attempt, so rounds bought in the shop while the
// level runs are never lost; each shot that hits writes the count less one back. Firing
// with none only plays the empty sound. Its cooldown starts at 0.
#include "weapons/AreaGun.h"

class BapchuoiGun : public AreaGun {
public:
    BapchuoiGun() : AreaGun(0.0f) {}

    float damage = 10.0f;  // unused: the blast removes monsters outright

    void awake() override;
    void ShootMethod() override;
    int roundsInHand() const { return bulletsInGun; }

private:
    int bulletsInGun = 0;
};
