#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "platform/ui/PageScroller.h"
#include "platform/ui/Panel.h"
#include "tests/platform/ui/UiTestScene.h"

namespace {
struct Pages {
    Ref<PageScroller> scroller;
    int clicks = 0;
};

// Three screen-wide pages with a button in the middle of the first.
std::function<void(Scene&)> build(Pages& p) {
    return [&p](Scene& s) {
        GameObject& canvas = addCanvas(s);
        GameObject& view = s.createObject("View", &canvas.transform());
        view.addComponent<UiRect>().stretch();
        PageScroller& scroller = view.addComponent<PageScroller>();
        scroller.pageCount = 3;
        GameObject& content = s.createObject("Content", &view.transform());
        content.addComponent<UiRect>().stretch();
        scroller.content = Ref<GameObject>(content);
        GameObject& b = addRect(s, content, "Level1", {0.5f, 0.5f}, {0, 0}, {200, 120});
        b.addComponent<Panel>();
        b.addComponent<Button>("clickButton", [&p] { ++p.clicks; });
        p.scroller = Ref<PageScroller>(scroller);
    };
}

// A finger going down at from and moving to `to` in steps, then lifting there.
void swipe(UiWorld& ui, glm::vec2 from, glm::vec2 to, int steps = 4) {
    ui.pointer(1, PointerPhase::Down, from);
    for (int i = 1; i <= steps; ++i)
        ui.pointer(1, PointerPhase::Move, from + (to - from) * (static_cast<float>(i) / steps));
    ui.pointer(1, PointerPhase::Up, to);
}
}  // namespace

// A swipe that starts on a button turns the page and does not press the button; a tap still
// presses it; a short drag springs back; the pages stop at both ends.
TEST(Pages, SwipesFlipPagesAndTapsStillPressButtons) {
    Pages p;
    UiWorld ui(build(p));
    PageScroller& pages = *p.scroller;
    const glm::vec2 centre{640, 360};

    ui.tap(1, centre);
    EXPECT_EQ(p.clicks, 1);

    swipe(ui, centre, centre - glm::vec2(400, 0));  // a third of the way, leftward
    EXPECT_EQ(pages.page(), 1);
    EXPECT_EQ(p.clicks, 1) << "the swipe must not press the button it started on";
    ui.frames(60);
    EXPECT_FLOAT_EQ(pages.offset(), -1280.0f);

    swipe(ui, centre, centre - glm::vec2(60, 0), 2);  // too short and too slow: back
    ui.frames(60);
    EXPECT_EQ(pages.page(), 1);
    EXPECT_FLOAT_EQ(pages.offset(), -1280.0f);

    swipe(ui, centre, centre + glm::vec2(500, 0));
    EXPECT_EQ(pages.page(), 0);
    swipe(ui, centre, centre + glm::vec2(500, 0));  // nothing before the first page
    EXPECT_EQ(pages.page(), 0);

    pages.showPage(9);
    EXPECT_EQ(pages.page(), 2);
    pages.showPage(-3, false);
    EXPECT_EQ(pages.page(), 0);
    EXPECT_FLOAT_EQ(pages.offset(), 0.0f);
}
