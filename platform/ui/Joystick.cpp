/*
 * Turns one finger's pointer events into a stored stick vector and draws the pad and handle. A
 * press claims the pointer id, moves with that id recompute the vector, and release, cancel or
 * disabling clears both. Drawing goes through value(), so an injected vector moves the handle too.
 */
#include "platform/ui/Joystick.h"

#include "platform/ui/Shapes.h"
#include "platform/ui/UiRect.h"

namespace {
glm::vec2 clampToCircle(glm::vec2 v) {
    // Only lengths above 1 are divided, so a zero vector never divides by zero; (3, 4) becomes
    // (0.6, 0.8).
    float len = glm::length(v);
    return len > 1.0f ? v / len : v;
}
glm::vec2 centreOf(const ScreenRect& r) {
    return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
}
}  // namespace

glm::vec2 Joystick::valueAt(glm::vec2 p, glm::vec2 centre, float rangePixels) {
    if (rangePixels <= 0.0f) return glm::vec2(0.0f);
    glm::vec2 d = (p - centre) / rangePixels;
    // Screen y grows downwards, hence the flip: 40 pixels above the centre with a range of 80
    // gives (0, 0.5).
    return clampToCircle({d.x, -d.y});
}

void Joystick::setInjected(std::optional<glm::vec2> value) {
    injected_ = value ? std::optional<glm::vec2>(clampToCircle(*value)) : std::nullopt;
}

void Joystick::follow(glm::vec2 position) {
    value_ = valueAt(position, centreOf(screenRect()), handleRange * UiRect::scaleOf(gameObject()));
}

void Joystick::pointerDown(const PointerEvent& e) {
    if (pointer_) return;
    pointer_ = e.pointerId;
    follow(e.position);
}

void Joystick::pointerMove(const PointerEvent& e) {
    if (pointer_ == e.pointerId) follow(e.position);
}

void Joystick::pointerUp(const PointerEvent& e) {
    pointerCancel(e.pointerId);
}

void Joystick::pointerCancel(int pointerId) {
    if (pointer_ != pointerId) return;
    pointer_.reset();
    value_ = glm::vec2(0.0f);
}

void Joystick::onDisable() {
    // A pointer id kept here would make pointerDown() refuse later fingers.
    pointer_.reset();
    value_ = glm::vec2(0.0f);
}

void Joystick::draw(const ScreenRect& rect, float scale) const {
    glm::vec2 c = centreOf(rect);
    float padSide = handleRange * scale * 2.0f + handleSize * scale * 0.5f;
    Draw2D::quad({c.x - padSide * 0.5f, c.y - padSide * 0.5f, padSide, padSide}, padColor,
                 &Shapes::disc());
    glm::vec2 v = value();
    glm::vec2 h = c + glm::vec2(v.x, -v.y) * handleRange * scale;
    float side = handleSize * scale;
    Draw2D::quad({h.x - side * 0.5f, h.y - side * 0.5f, side, side}, handleColor, &Shapes::disc());
}
