/*
 * Keeps one process-wide list of labels, joined in awake, and walks it in drawAll to put each text
 * on the screen. A projection that has been set takes the place of the main camera; with neither,
 * drawing stops before the list is touched.
 */
#include "platform/ui/WorldLabel.h"

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/Draw2D.h"
#include "platform/ui/Label.h"

namespace {
WorldLabel::Projection& projection() {
    static WorldLabel::Projection p;
    return p;
}

std::vector<Ref<WorldLabel>>& worldLabels() {
    static std::vector<Ref<WorldLabel>> all;
    return all;
}
}  // namespace

void WorldLabel::setProjection(Projection p) {
    projection() = std::move(p);
}

void WorldLabel::awake() {
    worldLabels().emplace_back(this);
}

void WorldLabel::drawAll(Scene& scene) {
    Camera* camera = projection() ? nullptr : Camera::main();
    if (!projection() && !camera) return;
    float scale = Draw2D::screenSize().y / 720.0f;
    auto& all = worldLabels();
    // Refs that have gone empty are dropped first, because the loop below dereferences each label
    // without a check.
    std::erase_if(all, [](const Ref<WorldLabel>& l) { return !l; });
    for (const Ref<WorldLabel>& ref : all) {
        WorldLabel* label = ref.get();
        // The list is shared by all scenes, so labels of other scenes are passed over here.
        if (&label->scene() != &scene || !label->isActiveAndEnabled() || label->text.empty())
            continue;
        glm::vec3 world = label->transform().position() + label->offset;
        std::optional<glm::vec3> p =
            camera ? std::optional<glm::vec3>(camera->worldToScreenPoint(world))
                   : projection()(world);
        if (!p || p->z <= 0.0f) continue;
        // A rect of no size makes the centre and middle alignment work around the projected point
        // itself.
        ScreenRect at{p->x, p->y, 0.0f, 0.0f};
        Label::drawText(label->text, at, label->fontSize * scale, label->color, TextAlign::Center,
                        VerticalAlign::Middle);
    }
}
