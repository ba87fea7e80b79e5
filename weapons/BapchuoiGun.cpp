/*
 * Wraps the shared blast in round counting: the cooldown is tested first, then the saved count is
 * read afresh, and only a blast that landed restarts the cooldown and saves the lower count.
 */
#include "weapons/BapchuoiGun.h"

#include "platform/store/Prefs.h"
#include "vocab/SaveKeys.h"
#include "weapons/GunKit.h"

void BapchuoiGun::awake() {
    AreaGun::awake();
    bulletsInGun = Prefs::getInt(savekey::kDanbapchuoi);
}

void BapchuoiGun::ShootMethod() {
    if (timewaitNextFire > 0.0f) return;
    bulletsInGun = Prefs::getInt(savekey::kDanbapchuoi);
    if (bulletsInGun < 1) {
        gunkit::play(hetdansound);
        return;
    }
    if (!fireBlast()) return;
    timewaitNextFire = 1.0f;
    bulletsInGun -= 1;
    Prefs::setInt(savekey::kDanbapchuoi, bulletsInGun);
    (void)damage;
}
