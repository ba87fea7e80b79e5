#pragma once
// The on-screen fire button: Pressed from a pointer down on it until that pointer comes up.
#include "platform/core/Component.h"

class JoyButton : public Component {
public:
    bool Pressed = false;

    void onPointerDown(const PointerEvent&) override { Pressed = true; }
    void onPointerUp(const PointerEvent&) override { Pressed = false; }
};
