#include "platform/ui/Slider.h"

#include <algorithm>

void Slider::setValue(float v) {
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    value_ = std::clamp(v, lo, hi);
}

float Slider::normalizedValue() const {
    if (maxValue == minValue) return 0.0f;
    return std::clamp((value_ - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::setNormalizedValue(float t) {
    setValue(minValue + (maxValue - minValue) * std::clamp(t, 0.0f, 1.0f));
}

void Slider::draw(const ScreenRect& rect, float scale) const {
    Draw2D::quad(rect, trackColor);
    float t = normalizedValue();
    if (t > 0.0f) Draw2D::quad({rect.x, rect.y, rect.width * t, rect.height}, fillColor);
    if (handleWidth > 0.0f) {
        float w = handleWidth * scale;
        float grow = rect.height * 0.25f;
        Draw2D::quad({rect.x + rect.width * t - w * 0.5f, rect.y - grow, w, rect.height + 2 * grow},
                     handleColor);
    }
}
