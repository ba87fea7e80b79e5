/*
 * Sets the slider from the pointer's x position, taken as a fraction of the slider's width.
 */
#include "platform/ui/SliderDrag.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Slider.h"

void SliderDrag::follow(const PointerEvent& e) {
    Slider* slider = gameObject().getComponentInChildren<Slider>();
    if (!slider || !interactable) return;
    ScreenRect r = slider->screenRect();
    if (r.width <= 0.0f) return;
    float before = slider->value();
    slider->setNormalizedValue((e.position.x - r.x) / r.width);
    // Dragging on past an end leaves the clamped value unchanged, so nothing is reported.
    if (slider->value() != before && onChange) onChange(slider->value());
}
