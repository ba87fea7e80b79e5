#include "platform/ui/Panel.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"

void Panel::setVisible(bool visible) {
    gameObject().setActive(visible);
}

bool Panel::visible() const {
    return gameObject().activeInHierarchy();
}

void Panel::draw(const ScreenRect& rect, float) const {
    glm::vec4 c = color;
    if (const auto* b = gameObject().getComponent<Button>()) c *= b->tint();
    if (c.a > 0.0f) Draw2D::quad(rect, c, image);
}
