#pragma once
// An on-screen stick: a finger that goes down on its rect drags the handle; the value is the
// handle's offset from the rect's centre divided by handleRange (canvas units), clamped to
// the unit circle, with +y up the screen (so pushing up reads vertical() = 1). Back to 0 when
// the finger lifts. Only the first finger on it drives it; other fingers stay free for the
// other controls.
//
// An injected value (the automation, keyboard play, the autopilot) overrides the finger
// until it is cleared.
#include <glm/glm.hpp>
#include <optional>

#include "platform/ui/UiElement.h"

class Joystick : public UiControl {
public:
    float handleRange = 80.0f;  // canvas units from the centre to the rim
    float handleSize = 70.0f;   // canvas units (diameter of the drawn handle)
    glm::vec4 padColor{1.0f, 1.0f, 1.0f, 0.25f};
    glm::vec4 handleColor{1.0f, 1.0f, 1.0f, 0.7f};

    glm::vec2 value() const { return injected_ ? *injected_ : value_; }
    float horizontal() const { return value().x; }
    float vertical() const { return value().y; }
    bool dragging() const { return pointer_.has_value(); }

    // Components beyond the unit circle are scaled back onto it.
    void setInjected(std::optional<glm::vec2> value);
    const std::optional<glm::vec2>& injected() const { return injected_; }

    // The value for a pointer at screen position p over a pad centred at centre, where the
    // rim is rangePixels away.
    static glm::vec2 valueAt(glm::vec2 p, glm::vec2 centre, float rangePixels);

    void pointerDown(const PointerEvent& e) override;
    void pointerMove(const PointerEvent& e) override;
    void pointerUp(const PointerEvent& e) override;
    void pointerCancel(int pointerId) override;
    void onDisable() override;
    void draw(const ScreenRect& rect, float scale) const override;

private:
    void follow(glm::vec2 position);
    std::optional<int> pointer_;
    glm::vec2 value_{0.0f};
    std::optional<glm::vec2> injected_;
};
