#pragma once
// The rig's controls, from the keys and mouse or from the touch controls (null: keys only).
// "Fire1" and "Fire2" read as axes: 1 while the button is held (mouse, key or controller),
// else 0, so the rig can test "axis non-zero" as the touch and desktop bindings give it.
#include <string_view>

#include "fps/FpsTouchControls.h"
#include "platform/input/Input.h"

namespace fpsinput {
inline float buttonAxis(std::string_view name) {
    const float axis = Input::getAxisRaw(name);
    if (axis != 0.0f) return axis;
    return Input::getButton(name) ? 1.0f : 0.0f;
}

// Aim held: "Fire2" (right mouse button, Left Alt, controller B) or the AIM button.
inline bool aimHeld(const FpsTouchControls* touch) {
    return buttonAxis("Fire2") != 0.0f || (touch && touch->aimHeld());
}
// Pressed this frame: key R or RELOAD.
inline bool reloadPressed(const FpsTouchControls* touch) {
    return Input::getKeyDown("R") || (touch && touch->reloadPressed());
}
// Key Q or MELEE.
inline bool meleePressed(const FpsTouchControls* touch) {
    return Input::getKeyDown("Q") || (touch && touch->meleePressed());
}
// Key Left Shift or SPRINT (the sprint toggle).
inline bool sprintPressed(const FpsTouchControls* touch) {
    return Input::getKeyDown("LeftShift") || (touch && touch->sprintPressed());
}
// Key E or NEXT (the scroll wheel is read on its own, it also goes back).
inline bool nextWeaponPressed(const FpsTouchControls* touch) {
    return Input::getKeyDown("E") || (touch && touch->nextWeaponPressed());
}
}  // namespace fpsinput
