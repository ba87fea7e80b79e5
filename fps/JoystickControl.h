#pragma once
// The joystick bridge's twin: behaves exactly as JoystickFPS.
#include "fps/JoystickFPS.h"

class JoystickControl : public JoystickFPS {};
