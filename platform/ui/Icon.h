#pragma once
// An interface element that draws a VectorIcon in the largest square centred in its rect,
// tinted by color (and by a button on the same object while held or disabled).
#include <glm/glm.hpp>

#include "platform/ui/UiElement.h"

struct VectorIcon;

class Icon : public UiElement {
public:
    Icon() { raycastTarget = false; }
    explicit Icon(const VectorIcon* art) : icon(art) { raycastTarget = false; }

    const VectorIcon* icon = nullptr;  // must outlive the frames that draw it
    glm::vec4 color{1.0f};
    float rotation = 0.0f;  // radians, clockwise

    void draw(const ScreenRect& rect, float scale) const override;
};
