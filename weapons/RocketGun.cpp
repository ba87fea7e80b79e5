#include "weapons/RocketGun.h"

#include "platform/store/Prefs.h"
#include "weapons/GunKit.h"

void RocketGun::ShootMethod() {
    if (timewaitNextFire > 0.0f) return;
    if (Prefs::getInt("danbapchuoi") < 1) {
        gunkit::play(hetdansound);
        Prefs::setInt("danbapchuoi", 0);
        return;
    }
    if (!fireBlast()) return;
    timewaitNextFire = 1.0f;
    Prefs::setInt("danbapchuoi", Prefs::getInt("danbapchuoi") - 1);
    (void)bulletsInGun;
}
