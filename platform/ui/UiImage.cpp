/*
 * Draws the left part of a rect by one of two routes: a rounded shape for a plain colour with a
 * corner radius, a quad for the rest.
 */
#include "platform/ui/UiImage.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/SdfAtlas.h"

ScreenRect UiImage::filledRect(const ScreenRect& rect, float fillAmount) {
    ScreenRect r = rect;
    r.width *= std::clamp(fillAmount, 0.0f, 1.0f);
    return r;
}

void UiImage::draw(const ScreenRect& rect, float scale) const {
    float fill = std::clamp(fillAmount, 0.0f, 1.0f);
    glm::vec4 c = color;
    // A Button on the same object tints the image, and a tint with zero alpha hides it.
    if (const auto* b = gameObject().getComponent<Button>()) c *= b->tint();
    if (fill <= 0.0f || c.a <= 0.0f) return;
    if (cornerRadius > 0.0f && !image) {
        SdfAtlas::shared().drawRoundedRect(filledRect(rect, fill), cornerRadius * scale, c);
        return;
    }
    // Width and texture range shrink together: at 0.25, a rect 200 wide draws 50 units showing the
    // texture's left quarter.
    Draw2D::quad(filledRect(rect, fill), c, image, {0.0f, 0.0f, fill, 1.0f});
}
