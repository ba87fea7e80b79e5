#pragma once
// What the weapon inventory reads from a gun: the animator of the hands holding it.
#include "platform/anim/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class GunScript : public Component {
public:
    Ref<Animator> handsAnimator;  // may be absent (the hands then take no parameters)
};
