/*
 * Translates keyboard state into the same joystick, fire button and UI buttons that touch uses,
 * once per update. A missing joystick or fire button skips only its own step.
 */
#include "player/DesktopControls.h"

#include <glm/glm.hpp>

#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Joystick.h"
#include "player/JoyButton.h"

void DesktopControls::update() {
    driveJoystick();
    driveFire();
    pressKeyButtons();
}

void DesktopControls::driveJoystick() {
    Joystick* j = joystick.get();
    if (!j) return;
    glm::vec2 keys(Input::getAxisRaw("Horizontal"), Input::getAxisRaw("Vertical"));
    if (keys != glm::vec2(0.0f)) {
        j->setInjected(keys);
        drivingJoystick_ = true;
    } else if (drivingJoystick_) {
        // Clears the injected value once, on the first update after the keys are released, and
        // only if this component had set it.
        j->setInjected(std::nullopt);
        drivingJoystick_ = false;
    }
}

void DesktopControls::driveFire() {
    JoyButton* fire = fireButton.get();
    if (!fire) return;
    // Only the key's edges write Pressed, so another source can hold the button between them.
    if (Input::getKeyDown("Space")) fire->Pressed = true;
    if (Input::getKeyUp("Space")) fire->Pressed = false;
}

void DesktopControls::pressKeyButtons() {
    for (const auto& [key, operation] : keyButtons) {
        if (!Input::getKeyDown(key)) continue;
        for (Button* b : scene().findObjectsOfType<Button>()) {
            if (b->operation == operation && b->interactable) {
                b->click();
                // One key press clicks at most one button per matching entry: the first
                // interactable one found.
                break;
            }
        }
    }
}
