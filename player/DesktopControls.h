#pragma once
// Keyboard play on a desktop: W/S/A/D and the arrows drive the on-screen joystick's values,
// Space holds the fire button, and keys press named buttons (M the map, F the flashlight).
// It only overrides the joystick while a key is held, so touch, scripts and the autopilot
// keep working beside it.
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class JoyButton;
class Joystick;

class DesktopControls : public Component {
public:
    Ref<Joystick> joystick;
    Ref<JoyButton> fireButton;
    std::vector<std::pair<std::string, std::string>> keyButtons;  // key name, operation

    void update() override;

private:
    void driveJoystick();
    void driveFire();
    void pressKeyButtons();

    bool drivingJoystick_ = false;
};
