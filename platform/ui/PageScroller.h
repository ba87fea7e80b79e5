#pragma once
// Pages side by side, flipped by a swipe: a control over the viewport that moves its
// content object sideways, one viewport width a page. A finger dragged across follows the
// finger; let go, it settles on the page nearest, or on the next one when the swipe went a
// fifth of the way or was quick. A swipe may start on a button of the page: once the finger
// has moved far enough sideways the button lets go of it and the pages take it
// (UiModule hands it over). Arrows and keys call showPage.
#include <optional>

#include "platform/core/Ref.h"
#include "platform/ui/UiElement.h"

class PageScroller : public UiControl {
public:
    Ref<GameObject> content;  // moved by anchoredPosition.x; laid out one viewport a page
    int pageCount = 1;
    float settleSeconds = 0.22f;  // a flip's animation

    int page() const { return page_; }
    void showPage(int page, bool animate = true);
    // The viewport's width in canvas units: the distance between two pages.
    float pageWidth() const;
    bool dragging() const { return pointer_.has_value(); }
    // The content's offset now, canvas units (0 on the first page, -pageWidth on the second).
    float offset() const { return offset_; }

    bool takesDrags() const override { return true; }
    void pointerDown(const PointerEvent& e) override;
    void pointerMove(const PointerEvent& e) override;
    void pointerUp(const PointerEvent& e) override;
    void pointerCancel(int pointerId) override;
    void update() override;

private:
    void apply();
    std::optional<int> pointer_;
    glm::vec2 downAt_{0.0f};
    float downOffset_ = 0.0f;
    double downTime_ = 0.0;
    float offset_ = 0.0f;
    int page_ = 0;
};
