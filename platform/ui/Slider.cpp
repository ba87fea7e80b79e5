/*
 * Keeps a value within a range and draws it as a track, a fill and a handle. Both setters end in
 * setValue, so a value is clamped as it is stored, and drawing turns it into a fraction and works
 * from that alone. The range fields are public and not watched: changing them leaves the stored
 * value as it was until the next set.
 */
#include "platform/ui/Slider.h"

#include <algorithm>

#include "platform/ui/SdfAtlas.h"

void Slider::setValue(float v) {
    // Sorting the ends meets std::clamp's need for lo <= hi and lets a slider run backwards, with
    // minValue above maxValue.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    value_ = std::clamp(v, lo, hi);
}

float Slider::normalizedValue() const {
    if (maxValue == minValue) return 0.0f;
    // Backwards ranges work too: from 10 to 0, a value of 4 gives -6 / -10 = 0.6.
    return std::clamp((value_ - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::setNormalizedValue(float t) {
    setValue(minValue + (maxValue - minValue) * std::clamp(t, 0.0f, 1.0f));
}

void Slider::draw(const ScreenRect& rect, float scale) const {
    drawAt(rect, scale, normalizedValue());
}

void Slider::drawAt(const ScreenRect& rect, float scale, float t) const {
    t = std::clamp(t, 0.0f, 1.0f);
    if (cornerRadius > 0.0f) {
        SdfAtlas& atlas = SdfAtlas::shared();
        float r = cornerRadius * scale;
        atlas.drawRoundedRect(rect, r, trackColor);
        // The fill keeps its round ends: at least as wide as it is tall.
        float w = std::max(rect.width * t, std::min(rect.height, rect.width));
        // At zero the fill is skipped, as its minimum width would otherwise show a round blob on
        // an empty bar.
        if (t > 0.0f) atlas.drawRoundedRect({rect.x, rect.y, w, rect.height}, r, fillColor);
        if (handleWidth > 0.0f) {
            float side = std::max(handleWidth * scale, rect.height * 1.5f);
            float cx = rect.x + std::clamp(rect.width * t, side * 0.5f, rect.width - side * 0.5f);
            float cy = rect.y + rect.height * 0.5f;
            atlas.drawRoundedRect({cx - side * 0.5f, cy - side * 0.5f, side, side}, side * 0.5f,
                                  handleColor);
        }
        return;
    }
    Draw2D::quad(rect, trackColor);
    if (t > 0.0f) Draw2D::quad({rect.x, rect.y, rect.width * t, rect.height}, fillColor);
    if (handleWidth > 0.0f) {
        float w = handleWidth * scale;
        float grow = rect.height * 0.25f;
        // The flat handle is centred on the value, so at either end half of it hangs over the bar;
        // it stands 1.5 times the bar's height.
        Draw2D::quad({rect.x + rect.width * t - w * 0.5f, rect.y - grow, w, rect.height + 2 * grow},
                     handleColor);
    }
}
