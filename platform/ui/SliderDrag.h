#pragma once
// Lets a finger (or the mouse) set the slider on its object or below it (so the area a finger
// can press may be taller than the bar drawn): a press moves the value to the pointer's place
// along the slider, and so does every move of that pointer until it goes up, wherever it
// goes; each new value is passed to onChange.
#include <functional>

#include "platform/ui/UiElement.h"

class SliderDrag : public UiControl {
public:
    std::function<void(float value)> onChange;

    void pointerDown(const PointerEvent& e) override { follow(e); }
    void pointerMove(const PointerEvent& e) override { follow(e); }
    void pointerUp(const PointerEvent& e) override { follow(e); }

private:
    void follow(const PointerEvent& e);
};
