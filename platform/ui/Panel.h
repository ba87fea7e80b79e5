#pragma once
// A backdrop: a colour, optionally multiplied with an image, filling its rect. Shown and
// hidden by activating its object (which shows or hides everything below it too).
#include <glm/glm.hpp>

#include "platform/ui/UiElement.h"

class Panel : public UiElement {
public:
    glm::vec4 color{0.0f, 0.0f, 0.0f, 0.6f};
    const Image* image = nullptr;  // must outlive the frames that draw it

    void show() { setVisible(true); }
    void hide() { setVisible(false); }
    void setVisible(bool visible);
    bool visible() const;

    void draw(const ScreenRect& rect, float scale) const override;
};
