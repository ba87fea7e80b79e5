/*
 * Draws the exit and the hero over the overview camera's picture at their projected places, and
 * draws nothing while that camera is unset or inactive. Both objects are looked up by tag when
 * first needed, and the reference is kept in a mutable field so that draw can stay const. A marker
 * is skipped when its projected z is not positive.
 */
#include "content/maze/MapMarkers.h"

#include <algorithm>
#include <cmath>

#include "content/common/Icons.h"
#include "content/common/Style.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/ui/Label.h"
#include "platform/ui/SdfAtlas.h"
#include "platform/ui/VectorIcon.h"
#include "vocab/Tags.h"

namespace {
constexpr float kMinSide = 34.0f;  // canvas units
constexpr float kMaxSide = 76.0f;

ScreenRect around(glm::vec2 c, float side) {
    return {c.x - side * 0.5f, c.y - side * 0.5f, side, side};
}
}  // namespace

// While the reference is empty every call searches again, so an exit created later is still picked
// up.
GameObject* MapMarkers::exit() const {
    if (!exit_) exit_ = Ref<GameObject>(scene().findWithTag(tag::kKhobau));
    return exit_.get();
}

GameObject* MapMarkers::player() const {
    if (!hero) hero = Ref<GameObject>(scene().findWithTag(tag::kPlayer));
    return hero.get();
}

void MapMarkers::draw(const ScreenRect&, float scale) const {
    const Camera* cam = camera.get();
    if (!cam || !cam->isActiveAndEnabled()) return;
    // Projects the point and another one cellSize along world x; 0.9 of their screen distance is
    // the side, held between 34 and 76 times scale. At scale 1 a cell 100 across gives 90, cut to
    // 76.
    auto side = [&](const glm::vec3& at) {
        glm::vec3 a = cam->worldToScreenPoint(at);
        glm::vec3 b = cam->worldToScreenPoint(at + glm::vec3(cellSize, 0, 0));
        return std::clamp(glm::length(glm::vec2(b - a)) * 0.9f, kMinSide * scale, kMaxSide * scale);
    };
    if (GameObject* e = exit()) {
        glm::vec3 at = e->transform().position();
        glm::vec3 p = cam->worldToScreenPoint(at);
        if (p.z > 0.0f) {
            float s = side(at);
            SdfAtlas::shared().drawRoundedRect(around({p.x, p.y}, s * 1.3f), s * 0.65f,
                                               {0.25f, 1.0f, 0.55f, 0.35f}, s * 0.3f);
            icons::flag().draw(around({p.x, p.y - s * 0.2f}, s));
            Label::drawText("EXIT", {p.x - 60 * scale, p.y + s * 0.35f, 120 * scale, 30 * scale},
                            style::kLabel * scale, {0.8f, 1.0f, 0.85f, 1.0f}, TextAlign::Center,
                            VerticalAlign::Top, false, true);
        }
    }
    if (GameObject* h = player()) {
        glm::vec3 at = h->transform().position();
        glm::vec3 p = cam->worldToScreenPoint(at);
        glm::vec3 ahead = cam->worldToScreenPoint(at + h->transform().forward());
        if (p.z > 0.0f) {
            float s = side(at);
            glm::vec2 d(ahead.x - p.x, ahead.y - p.y);
            // Screen y grows downwards, hence -d.y: ahead at (0, -1) gives 0 and at (1, 0) a
            // quarter turn. A zero-length d keeps 0.
            float turn = glm::length(d) > 0.0f ? std::atan2(d.x, -d.y) : 0.0f;
            SdfAtlas::shared().drawRoundedRect(around({p.x, p.y}, s * 1.35f), s * 0.675f,
                                               {1.0f, 0.86f, 0.25f, 0.3f}, s * 0.3f);
            icons::arrow().draw(around({p.x, p.y}, s), glm::vec4(1.0f), turn);
        }
    }
}
