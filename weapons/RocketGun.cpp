/*
 * Gates the inherited blast behind the cooldown and the stored round count, and charges both only
 * when the blast reports success.
 */
#include "weapons/RocketGun.h"

#include "platform/store/Prefs.h"
#include "vocab/SaveKeys.h"
#include "weapons/GunKit.h"

void RocketGun::ShootMethod() {
    if (timewaitNextFire > 0.0f) return;
    if (Prefs::getInt(savekey::kDanbapchuoi) < 1) {
        gunkit::play(hetdansound);
        // A negative count is raised to 0 here.
        Prefs::setInt(savekey::kDanbapchuoi, 0);
        return;
    }
    if (!fireBlast()) return;
    timewaitNextFire = 1.0f;
    Prefs::addInt(savekey::kDanbapchuoi, -1);
    (void)bulletsInGun;
}
