#pragma once
// Copies the on-screen joystick into the first-person body's inputs every frame.
#include "fps/PlayerMovementScript.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Joystick.h"

class JoystickFPS : public Component {
public:
    Ref<Joystick> LeftJoystick;  // setting
    bool win = true;             // unused by the rig

    void start() override;
    void update() override;

private:
    Ref<PlayerMovementScript> control;
};
