/*
 * Fits the maze into the free part of the screen anew on each late update. The maze's box is
 * projected to view tangents, the active keepClear objects become obstacle rects, and freeArea
 * picks the rect between them. The field of view then sets the scale and the lens shift the
 * position. The tangents do not depend on either, so one frame's result does not feed into the
 * next.
 */
#include "level/OverviewFraming.h"

#include <algorithm>
#include <cmath>

#include "level/Maze.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/SafeArea.h"
#include "platform/ui/UiRect.h"

namespace {
// Strict comparisons let rects share an edge, which freeArea needs because its candidates start
// right where an obstacle ends.
bool overlaps(const ScreenRect& o, float x0, float y0, float x1, float y1) {
    return o.x < x1 && o.x + o.width > x0 && o.y < y1 && o.y + o.height > y0;
}
}  // namespace

// Tries every rect whose sides lie on edges of the bounds or the obstacles, as a largest free rect
// can be grown until it meets them. In 1280x720 with a card over x 0 to 400 at full height, 400 to
// 1280 wins. The four nested loops grow steeply with the number of obstacles.
ScreenRect OverviewFraming::freeArea(const ScreenRect& bounds,
                                     const std::vector<ScreenRect>& obstacles, float aspect) {
    std::vector<float> xs{bounds.x, bounds.x + bounds.width};
    std::vector<float> ys{bounds.y, bounds.y + bounds.height};
    for (const ScreenRect& o : obstacles) {
        for (float x : {o.x, o.x + o.width})
            if (x > bounds.x && x < bounds.x + bounds.width) xs.push_back(x);
        for (float y : {o.y, o.y + o.height})
            if (y > bounds.y && y < bounds.y + bounds.height) ys.push_back(y);
    }
    aspect = aspect > 0.0f ? aspect : 1.0f;
    // This empty rect is the answer when the obstacles leave nothing free.
    ScreenRect best{bounds.x, bounds.y, 0.0f, 0.0f};
    float bestScore = -1.0f;
    for (float x0 : xs) {
        for (float x1 : xs) {
            if (x1 <= x0) continue;
            for (float y0 : ys) {
                for (float y1 : ys) {
                    if (y1 <= y0) continue;
                    bool clear = std::none_of(
                        obstacles.begin(), obstacles.end(),
                        [&](const ScreenRect& o) { return overlaps(o, x0, y0, x1, y1); });
                    if (!clear) continue;
                    // The height of the picture it holds, then its area as the tie-break.
                    float score = std::min((x1 - x0) / aspect, y1 - y0);
                    float area = (x1 - x0) * (y1 - y0);
                    if (score > bestScore + 0.5f ||
                        (score > bestScore - 0.5f && area > best.width * best.height)) {
                        // Keeping the higher score stops a run of near ties from creeping
                        // downwards: after 720, a larger rect at 719.7 is taken, but 719.4 is
                        // still refused.
                        bestScore = std::max(score, bestScore);
                        best = {x0, y0, x1 - x0, y1 - y0};
                    }
                }
            }
        }
    }
    return best;
}

void OverviewFraming::start() {
    maze_ = Ref<Maze>(scene().findObjectOfType<Maze>());
}

// Maze::previewStep moves the camera during update, so framing here sees this frame's position.
void OverviewFraming::lateUpdate() {
    Camera* camera = gameObject().getComponent<Camera>();
    Maze* maze = maze_.get();
    if (camera && camera->isActiveAndEnabled() && maze && maze->rows() > 0) frame(*camera, *maze);
}

void OverviewFraming::frame(Camera& camera, const Maze& maze) {
    const float s = maze.cellSize();
    // Cells are centred on their coordinates, so the box reaches half a cell further: 4 columns of
    // 2.5 span -1.25 to 8.75.
    const float x0 = -s * 0.5f, x1 = s * (static_cast<float>(maze.columns()) - 0.5f);
    const float z1 = s * 0.5f, z0 = -s * (static_cast<float>(maze.rows()) - 0.5f);
    glm::mat4 view = camera.viewMatrix();
    glm::vec2 lo(1e9f), hi(-1e9f);
    for (float x : {x0, x1}) {
        for (float z : {z0, z1}) {
            for (float y : {0.0f, wallHeight}) {
                glm::vec4 v = view * glm::vec4(x, y, z, 1.0f);
                if (v.z <= 0.01f) return;  // the camera is not above the maze
                glm::vec2 t(v.x / v.z, v.y / v.z);
                lo = glm::min(lo, t);
                hi = glm::max(hi, t);
            }
        }
    }
    glm::vec2 extent = hi - lo;
    if (extent.x <= 0.0f || extent.y <= 0.0f) return;

    glm::vec4 vp = camera.pixelRect();
    ScreenRect bounds = SafeArea::rect().intersection({vp.x, vp.y, vp.z, vp.w});
    std::vector<ScreenRect> obstacles;
    float scale = Draw2D::screenSize().y / 720.0f;
    for (const Ref<GameObject>& ref : keepClear) {
        GameObject* o = ref.get();
        if (!o || !o->activeInHierarchy()) continue;
        obstacles.push_back(UiRect::rectOf(*o));
        // The last active object's scale is the one used for the padding.
        scale = UiRect::scaleOf(*o);
    }
    ScreenRect area = freeArea(bounds, obstacles, extent.x / extent.y);
    float pad = padding * scale;
    // At least one pixel remains, which keeps k above 0 for the division by f below.
    area = {area.x + pad, area.y + pad, std::max(area.width - 2 * pad, 1.0f),
            std::max(area.height - 2 * pad, 1.0f)};
    area_ = area;

    // Pixels per unit of view tangent, the same across and up (square pixels).
    float k = std::min(area.width / extent.x, area.height / extent.y);
    // The half height of the viewport is 1 / f in tangents: k = 360 in a 720 pixel viewport gives
    // f = 1 and a 90 degree view.
    float f = 2.0f * k / vp.w;
    camera.fieldOfView = glm::degrees(2.0f * std::atan(1.0f / f));
    glm::vec2 centre = (lo + hi) * 0.5f;
    float fx = area.x + area.width * 0.5f, fy = area.y + area.height * 0.5f;
    // Shifts are in half viewports: moving a centred maze to x = 840 in a 1280 wide viewport takes
    // 200 * 2 / 1280 = 0.3125. The y term is reversed because screen y grows downwards.
    camera.lensShift = {(fx - vp.x - vp.z * 0.5f - k * centre.x) * 2.0f / vp.z,
                        (vp.y + vp.w * 0.5f - fy - k * centre.y) * 2.0f / vp.w};
}
