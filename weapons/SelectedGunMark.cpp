/*
 * Switches the mark by comparing the selector's choice with index; an empty reference leaves it
 * unchanged.
 */
#include "weapons/SelectedGunMark.h"

#include "platform/core/GameObject.h"
#include "weapons/SwitchGun.h"

void SelectedGunMark::lateUpdate() {
    SwitchGun* s = selector.get();
    GameObject* m = mark.get();
    if (s && m) m->setActive(s->selectWeapon == index);
}
