#pragma once
// Puts synthetic SDL events on SDL's queue, so tests and the automation driver feed the
// game through the same path as real devices: the window's pump translates them at the
// start of the next frame. Needs an open window (SDL video); returns false otherwise.
// Positions are in window pixels from the top-left corner.
#include <cstdint>
#include <glm/glm.hpp>
#include <string_view>

#include "platform/render/EventPump.h"

namespace EventInjector {
bool key(std::string_view name, bool down);  // a key name as in Input.h ("W", "F11", ...)
bool mouseButton(int button, bool down, glm::vec2 position,
                 bool fromTouch = false);  // 0 left, 1 right, 2 middle
bool mouseMove(glm::vec2 position, glm::vec2 delta, bool fromTouch = false);
bool wheel(float notches);
// phase: 0 down, 1 move, 2 up; position normalised 0..1 across the window.
bool finger(std::int64_t fingerId, int phase, glm::vec2 normalised);
bool controllerAxis(int axis, float value);    // 0 left x, 1 left y (-1 up .. 1 down)
bool controllerButton(int button, bool down);  // SDL order: 0 A, 1 B, 2 X, 3 Y
bool pause(PauseReason reason, bool active);   // focus lost, minimised or background
bool quit();
}  // namespace EventInjector
