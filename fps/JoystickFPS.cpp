/*
 * Feeds the stick's two axes to a PlayerMovementScript on the same object, and leaves the inputs
 * untouched when either is absent.
 */
#include "fps/JoystickFPS.h"

#include "fps/PlayerMovementScript.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Joystick.h"

void JoystickFPS::start() {
    control = Ref<PlayerMovementScript>(gameObject().getComponent<PlayerMovementScript>());
}

void JoystickFPS::update() {
    PlayerMovementScript* body = control.get();
    Joystick* stick = LeftJoystick.get();
    if (!body || !stick) return;
    body->Hinput = stick->horizontal();
    body->Vinput = stick->vertical();
}
