/*
 * Works out the screen size of a canvas unit and keeps one shared list of woken canvases.
 * scaleFactor() feeds the safe area's size to scaleFor(), while screenRect() covers the whole
 * screen. awake() appends to the list, and inScene() prunes dead handles before filtering by
 * scene.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Ref.h"
#include "platform/render/SafeArea.h"

float Canvas::scaleFor(glm::vec2 screen) const {
    if (screen.x <= 0.0f || screen.y <= 0.0f || referenceResolution.x <= 0.0f ||
        referenceResolution.y <= 0.0f) {
        return 1.0f;
    }
    if (scaleMode == CanvasScaleMode::Expand) {
        return std::min(screen.x / referenceResolution.x, screen.y / referenceResolution.y);
    }
    float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    float logW = std::log2(screen.x / referenceResolution.x);
    float logH = std::log2(screen.y / referenceResolution.y);
    // With ratios 2 and 0.5 and match 0.5, the logs 1 and -1 blend to 0, a scale of 1; a plain
    // average would give 1.25.
    return std::exp2(logW + (logH - logW) * match);
}

float Canvas::scaleFactor() const {
    ScreenRect safe = SafeArea::rect();
    return scaleFor({safe.width, safe.height});
}

ScreenRect Canvas::screenRect() const {
    glm::vec2 s = Draw2D::screenSize();
    return {0.0f, 0.0f, s.x, s.y};
}

namespace {
std::vector<Ref<Canvas>>& canvases() {
    static std::vector<Ref<Canvas>> all;
    return all;
}
}  // namespace

void Canvas::awake() {
    canvases().emplace_back(this);
}

std::vector<Canvas*> Canvas::inScene(const Scene& scene) {
    auto& all = canvases();
    std::erase_if(all, [](const Ref<Canvas>& c) { return !c; });
    std::vector<Canvas*> out;
    for (const auto& c : all) {
        if (&c->scene() == &scene) out.push_back(c.get());
    }
    return out;
}
