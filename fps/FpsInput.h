#pragma once
// "Fire1" and "Fire2" read as axes: 1 while the button is held (mouse, key or controller),
// else 0, so the rig can test "axis non-zero" as the touch and desktop bindings give it.
#include <string_view>

#include "platform/input/Input.h"

namespace fpsinput {
inline float buttonAxis(std::string_view name) {
    const float axis = Input::getAxisRaw(name);
    if (axis != 0.0f) return axis;
    return Input::getButton(name) ? 1.0f : 0.0f;
}
}  // namespace fpsinput
