/*
 * Draws a panel as one plain quad or, when styled, as up to four layers from the shared atlas,
 * back to front: shadow, fill, border, gloss. A Button on the same object changes the fill colour
 * and the shadow. Sizes are multiplied by scale on the way to the atlas, which works in pixels.
 */
#include "platform/ui/Panel.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/SdfAtlas.h"

void Panel::setVisible(bool visible) {
    gameObject().setActive(visible);
}

bool Panel::visible() const {
    return gameObject().activeInHierarchy();
}

bool Panel::styled() const {
    return !image &&
           (cornerRadius > 0.0f || borderWidth > 0.0f || shadowColor.a > 0.0f || gloss > 0.0f);
}

void Panel::draw(const ScreenRect& rect, float scale) const {
    glm::vec4 c = color;
    const auto* b = gameObject().getComponent<Button>();
    if (b && b->looksDisabled() && disabledColor.a > 0.0f) {
        c = disabledColor;
    } else if (b) {
        c *= b->tint();
    }
    if (!styled()) {
        if (c.a > 0.0f) Draw2D::quad(rect, c, image);
        return;
    }
    SdfAtlas& atlas = SdfAtlas::shared();
    float radius = std::max(cornerRadius * scale, 1.0f);
    bool held = b && b->held();
    if (shadowColor.a > 0.0f) {
        glm::vec4 shadow = shadowColor;
        if (b && b->looksDisabled() && disabledColor.a > 0.0f)
            shadow = {disabledColor.r * 0.55f, disabledColor.g * 0.55f, disabledColor.b * 0.55f,
                      shadowColor.a};
        // While held, the shadow keeps 40% of its offset: the default 6 units down become 2.4 at
        // scale 1, so the panel looks pressed.
        glm::vec2 off = shadowOffset * scale * (held ? 0.4f : 1.0f);
        // The blur stays within what the corner's distance field holds.
        float blur = std::clamp(shadowBlur * scale, 1.0f, radius * 0.6f);
        atlas.drawRoundedRect({rect.x + off.x, rect.y + off.y, rect.width, rect.height}, radius,
                              shadow, blur);
    }
    if (c.a > 0.0f) atlas.drawRoundedRect(rect, radius, c);
    if (borderWidth > 0.0f && borderColor.a > 0.0f) {
        atlas.drawRoundedRect(rect, radius, borderColor, 1.0f, borderWidth * scale);
    }
    if (gloss > 0.0f) {
        float w = borderWidth * scale;
        // The gloss covers the upper half inside the border: a 100 by 40 panel with a 2 pixel
        // border gets a 96 by 18 sheen. Its radius shrinks by the border width to follow the
        // border's inner curve.
        ScreenRect top{rect.x + w, rect.y + w, rect.width - 2 * w, (rect.height - 2 * w) * 0.5f};
        atlas.drawRoundedRect(top, std::max(radius - w, 1.0f), {1.0f, 1.0f, 1.0f, gloss});
    }
}
