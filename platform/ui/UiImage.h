#pragma once
// An image (or a plain colour) filling its rect, cut horizontally by a fill amount: 1 shows
// all of it, 0.25 its left quarter (the texture is cut, not squeezed). Health and progress
// bars.
#include <glm/glm.hpp>

#include "platform/ui/UiElement.h"

class UiImage : public UiElement {
public:
    glm::vec4 color{1.0f};
    const Image* image = nullptr;  // null: plain colour; must outlive the frames that draw it
    float fillAmount = 1.0f;       // 0..1 (clamped when drawn)
    // Above 0 (a plain colour only): the drawn part has rounded ends, canvas units.
    float cornerRadius = 0.0f;

    void draw(const ScreenRect& rect, float scale) const override;
    // The part of rect drawn at a fill amount.
    static ScreenRect filledRect(const ScreenRect& rect, float fillAmount);
};
