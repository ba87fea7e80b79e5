/*
 * Applies the chosen index to the child objects and adds it to the state report.
 */
#include "weapons/SwitchGun.h"

#include "platform/core/GameObject.h"
#include "platform/core/StateReport.h"

void SwitchGun::SelectWeapon() {
    int index = 0;
    for (Transform* child : transform().children()) {
        // With selectWeapon at 2, the third child turns active and the others inactive; a negative
        // index matches none.
        child->gameObject().setActive(index == selectWeapon);
        ++index;
    }
    (void)i;
}

void SwitchGun::reportState(StateReport& report) const {
    report.section("SwitchGun").add("selectWeapon", selectWeapon);
}
