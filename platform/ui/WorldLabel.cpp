#include "platform/ui/WorldLabel.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Draw2D.h"
#include "platform/ui/Label.h"

namespace {
WorldLabel::Projection& projection() {
    static WorldLabel::Projection p;
    return p;
}
}  // namespace

void WorldLabel::setProjection(Projection p) {
    projection() = std::move(p);
}

bool WorldLabel::hasProjection() {
    return static_cast<bool>(projection());
}

void WorldLabel::drawAll(Scene& scene) {
    const Projection& project = projection();
    if (!project) return;
    float scale = Draw2D::screenSize().y / 720.0f;
    for (WorldLabel* label : scene.findObjectsOfType<WorldLabel>()) {
        if (!label->enabled() || label->text.empty()) continue;
        std::optional<glm::vec3> p = project(label->transform().position() + label->offset);
        if (!p || p->z < 0.0f) continue;
        ScreenRect at{p->x, p->y, 0.0f, 0.0f};
        Label::drawText(label->text, at, label->fontSize * scale, label->color, TextAlign::Center,
                        VerticalAlign::Middle);
    }
}
