#pragma once
// A backdrop: a colour, optionally multiplied with an image, filling its rect. Shown and
// hidden by activating its object (which shows or hides everything below it too).
//
// Styled: rounded corners, a border inside the rect, a soft shadow beneath it and a gloss
// over its upper part, all drawn from distance fields (crisp at every size). Sizes are in
// canvas units. With none of them set it is one plain quad.
#include <glm/glm.hpp>

#include "platform/ui/UiElement.h"

class Panel : public UiElement {
public:
    glm::vec4 color{0.0f, 0.0f, 0.0f, 0.6f};
    const Image* image = nullptr;  // must outlive the frames that draw it (no styling then)
    float cornerRadius = 0.0f;
    float borderWidth = 0.0f;
    glm::vec4 borderColor{1.0f, 1.0f, 1.0f, 0.15f};
    glm::vec4 shadowColor{0.0f};  // alpha 0: no shadow
    glm::vec2 shadowOffset{0.0f, 6.0f};
    float shadowBlur = 12.0f;
    float gloss = 0.0f;  // alpha of a white sheen over the upper part
    // Used instead of color while a button on the object looks disabled (alpha 0: the
    // button's disabled tint on color).
    glm::vec4 disabledColor{0.0f};

    bool styled() const;

    void show() { setVisible(true); }
    void hide() { setVisible(false); }
    void setVisible(bool visible);
    bool visible() const;

    void draw(const ScreenRect& rect, float scale) const override;
};
