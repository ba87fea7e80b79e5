#pragma once
// The launcher that counts its rounds in the store: each shot that hits spends one
// "danbapchuoi" round; firing with none plays the empty sound and writes 0. Its cooldown
// starts at 1.0, so the first shot can come only once that has drained.
#include "weapons/AreaGun.h"

class RocketGun : public AreaGun {
public:
    RocketGun() : AreaGun(1.0f) {}
    void ShootMethod() override;

private:
    int bulletsInGun = 0;  // unused
};
