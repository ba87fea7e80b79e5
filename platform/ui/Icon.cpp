/*
 * Multiplies the element's colour by a same-object Button's tint, and draws nothing without art or
 * once alpha reaches zero.
 */
#include "platform/ui/Icon.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/VectorIcon.h"

void Icon::draw(const ScreenRect& rect, float) const {
    if (!icon) return;
    glm::vec4 tint = color;
    if (const auto* b = gameObject().getComponent<Button>()) tint *= b->tint();
    if (tint.a <= 0.0f) return;
    icon->draw(VectorIcon::fit(rect), tint, rotation);
}
