/*
 * Sums the movement of captured pointers within one frame. pointerDown() stores a starting
 * position, pointerMove() adds the distance from the last one, and delta() reads zero once the
 * frame count moves on.
 */
#include "platform/ui/DragArea.h"

#include <algorithm>

#include "platform/core/Time.h"
#include "platform/ui/UiRect.h"

glm::vec2 DragArea::delta() const {
    return frame_ == Time::frameCount() ? delta_ : glm::vec2(0.0f);
}

void DragArea::pointerDown(const PointerEvent& e) {
    // Drops any entry left under this id, so one pointer is never counted twice.
    pointerCancel(e.pointerId);
    held_.push_back({e.pointerId, e.position});
}

void DragArea::pointerMove(const PointerEvent& e) {
    auto it = std::find_if(held_.begin(), held_.end(),
                           [&](const Held& h) { return h.id == e.pointerId; });
    if (it == held_.end()) return;
    // The first move in a new frame restarts the sum; later ones add to it.
    if (frame_ != Time::frameCount()) {
        frame_ = Time::frameCount();
        delta_ = glm::vec2(0.0f);
    }
    const float scale = UiRect::scaleOf(gameObject());
    delta_ += (e.position - it->last) / (scale > 0.0f ? scale : 1.0f);
    it->last = e.position;
}

void DragArea::pointerUp(const PointerEvent& e) {
    pointerMove(e);  // the last stretch counts
    pointerCancel(e.pointerId);
}

void DragArea::pointerCancel(int pointerId) {
    std::erase_if(held_, [&](const Held& h) { return h.id == pointerId; });
}

void DragArea::onDisable() {
    held_.clear();
    delta_ = glm::vec2(0.0f);
}
