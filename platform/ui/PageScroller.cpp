#include "platform/ui/PageScroller.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/UiRect.h"

namespace {
constexpr float kFlipFraction = 0.2f;  // of a page: a slow swipe this far flips
constexpr float kFlickSpeed = 0.9f;    // pages a second: a quicker swipe flips
constexpr float kRubberBand = 0.35f;   // how far past the first and last page a drag goes
}  // namespace

float PageScroller::pageWidth() const {
    float scale = UiRect::scaleOf(gameObject());
    return scale > 0.0f ? screenRect().width / scale : 0.0f;
}

void PageScroller::showPage(int page, bool animate) {
    page_ = std::clamp(page, 0, std::max(pageCount - 1, 0));
    if (!animate) {
        offset_ = -static_cast<float>(page_) * pageWidth();
        apply();
    }
}

void PageScroller::apply() {
    if (GameObject* c = content.get()) {
        if (UiRect* r = c->getComponent<UiRect>()) r->anchoredPosition.x = offset_;
    }
}

void PageScroller::pointerDown(const PointerEvent& e) {
    if (pointer_) return;
    pointer_ = e.pointerId;
    downAt_ = e.position;
    downOffset_ = offset_;
    downTime_ = Time::unscaledTime();
}

void PageScroller::pointerMove(const PointerEvent& e) {
    if (pointer_ != e.pointerId) return;
    float scale = UiRect::scaleOf(gameObject());
    float drag = scale > 0.0f ? (e.position.x - downAt_.x) / scale : 0.0f;
    float width = pageWidth();
    float lo = -static_cast<float>(pageCount - 1) * width, hi = 0.0f;
    float want = downOffset_ + drag;
    // Past the ends the pages follow the finger only part of the way.
    if (want > hi) want = hi + (want - hi) * kRubberBand;
    if (want < lo) want = lo + (want - lo) * kRubberBand;
    offset_ = want;
    apply();
}

void PageScroller::pointerUp(const PointerEvent& e) {
    if (pointer_ != e.pointerId) return;
    pointerMove(e);
    pointer_.reset();
    float width = pageWidth();
    if (width <= 0.0f) return;
    float moved = (offset_ - downOffset_) / width;  // pages, + toward earlier ones
    double seconds = std::max(Time::unscaledTime() - downTime_, 1e-3);
    float speed = static_cast<float>(std::abs(moved) / seconds);
    int from = static_cast<int>(std::lround(-downOffset_ / width));
    int to = from;
    if (std::abs(moved) >= kFlipFraction || (speed >= kFlickSpeed && std::abs(moved) > 0.03f))
        to = moved > 0 ? from - 1 : from + 1;
    showPage(to);
}

void PageScroller::pointerCancel(int pointerId) {
    if (pointer_ != pointerId) return;
    pointer_.reset();
    float width = pageWidth();
    if (width > 0.0f) showPage(static_cast<int>(std::lround(-offset_ / width)));
}

void PageScroller::update() {
    if (pointer_) return;
    float target = -static_cast<float>(page_) * pageWidth();
    float dt = Time::unscaledDeltaTime();
    // Eases to the page: a fixed share of the way each frame time, done within the flip.
    float k = settleSeconds > 0.0f ? std::min(1.0f, dt * 6.0f / settleSeconds) : 1.0f;
    offset_ += (target - offset_) * k;
    if (std::abs(target - offset_) < 0.5f) offset_ = target;
    apply();
}
