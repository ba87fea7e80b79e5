/*
 * Turns anchors, pivot, position and size into a pixel rect. screenRect asks rectOf for the
 * parent's rect, and rectOf calls screenRect again when that parent has a UiRect, so the recursion
 * climbs until a canvas or the root supplies a rect. layout then applies one level at a time on
 * the way back. Nothing is cached, so each call recomputes the chain.
 */
#include "platform/ui/UiRect.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/render/SafeArea.h"
#include "platform/ui/Canvas.h"

UiRect& UiRect::place(glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
    return place(anchor, anchor, position, size);
}

UiRect& UiRect::place(glm::vec2 anchor, glm::vec2 pivotPoint, glm::vec2 position, glm::vec2 size) {
    anchorMin = anchorMax = anchor;
    pivot = pivotPoint;
    anchoredPosition = position;
    sizeDelta = size;
    return *this;
}

UiRect& UiRect::stretch(float left, float top, float right, float bottom) {
    anchorMin = {0.0f, 0.0f};
    anchorMax = {1.0f, 1.0f};
    pivot = {0.5f, 0.5f};
    // With a parent 200 wide at scale 1, left 10 and right 30 give a size delta of -40 and a shift
    // of -10: the width is 160, the centre 90, and the edges land at 10 and 170.
    sizeDelta = {-(left + right), -(top + bottom)};
    anchoredPosition = {(left - right) * 0.5f, (top - bottom) * 0.5f};
    return *this;
}

ScreenRect UiRect::layout(const ScreenRect& parentRect, float scale) const {
    ScreenRect parent = safeArea ? parentRect.intersection(SafeArea::rect()) : parentRect;
    glm::vec2 origin{parent.x, parent.y};
    glm::vec2 size{parent.width, parent.height};
    glm::vec2 a0 = origin + anchorMin * size;
    glm::vec2 a1 = origin + anchorMax * size;
    // Only the canvas-unit values are scaled; the anchor region is in pixels already, because the
    // parent rect is.
    glm::vec2 own = (a1 - a0) + sizeDelta * scale;
    glm::vec2 pivotAt = a0 + (a1 - a0) * pivot + anchoredPosition * scale;
    glm::vec2 topLeft = pivotAt - pivot * own;
    return {topLeft.x, topLeft.y, own.x, own.y};
}

namespace {
ScreenRect fullScreen() {
    glm::vec2 s = Draw2D::screenSize();
    return {0.0f, 0.0f, s.x, s.y};
}
}  // namespace

ScreenRect UiRect::screenRect() const {
    const Transform* parent = transform().parent();
    ScreenRect parentRect = parent ? rectOf(parent->gameObject()) : fullScreen();
    return layout(parentRect, scaleOf(gameObject()));
}

ScreenRect UiRect::rectOf(const GameObject& object) {
    if (const auto* r = object.getComponent<UiRect>()) return r->screenRect();
    if (const auto* c = object.getComponent<Canvas>()) return c->screenRect();
    if (const Transform* parent = object.transform().parent()) return rectOf(parent->gameObject());
    return fullScreen();
}

float UiRect::scaleOf(const GameObject& object) {
    const auto* c = object.getComponentInParent<Canvas>();
    return c ? c->scaleFactor() : 1.0f;
}
