#pragma once
// Shows a mark (an object, e.g. a frame around a gun button) while the selector's choice is
// this mark's gun, so the player sees which gun is in hand. Sits on an object that stays
// active (the button); the mark itself is switched.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class SwitchGun;

class SelectedGunMark : public Component {
public:
    Ref<SwitchGun> selector;
    int index = 0;  // the selector's child index of this mark's gun
    Ref<GameObject> mark;

    void lateUpdate() override;
};
