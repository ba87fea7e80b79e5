#pragma once
// A horizontal slider showing a value between minValue and maxValue: a track, the filled
// part up to the value and a handle at it. Display only (the game sets the value).
#include <glm/glm.hpp>

#include "platform/ui/UiElement.h"

class Slider : public UiElement {
public:
    float minValue = 0.0f;
    float maxValue = 1.0f;
    glm::vec4 trackColor{0.15f, 0.15f, 0.15f, 0.8f};
    glm::vec4 fillColor{0.2f, 0.7f, 0.3f, 1.0f};
    glm::vec4 handleColor{1.0f};
    float handleWidth = 16.0f;  // canvas units; 0 hides the handle
    // Above 0: a rounded track and fill (pill ends) with a round handle, canvas units.
    float cornerRadius = 0.0f;

    float value() const { return value_; }
    void setValue(float v);         // clamped to minValue..maxValue
    float normalizedValue() const;  // 0..1
    void setNormalizedValue(float t);

    void draw(const ScreenRect& rect, float scale) const override;
    // Draws the bar with this slider's look at a fraction t (0..1), wherever it is.
    void drawAt(const ScreenRect& rect, float scale, float t) const;

private:
    float value_ = 0.0f;
};
