#include "platform/ui/DragArea.h"

#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "platform/ui/Panel.h"
#include "tests/platform/ui/UiTestScene.h"

namespace {
struct Pad {
    Ref<DragArea> area;
    Ref<Button> button;
};

// A look pad over the right half of the screen with a button drawn over it.
std::function<void(Scene&)> buildPad(Pad& p) {
    return [&p](Scene& scene) {
        GameObject& canvas = addCanvas(scene);
        GameObject& half = scene.createObject("Half", &canvas.transform());
        UiRect& rect = half.addComponent<UiRect>().stretch();
        rect.anchorMin = {0.5f, 0.0f};
        p.area = &half.addComponent<DragArea>();
        GameObject& key = addRect(scene, canvas, "Key", {1, 1}, {-100, -100}, {160, 160});
        key.addComponent<Panel>();
        p.button = &key.addComponent<Button>("key", [] {});
    };
}
}  // namespace

// On a 2560 x 1440 screen (canvas scale 2) a drag reads in canvas units, in the frame the
// finger moved; a second finger's drag adds to it; a finger that went down on the button or
// on the left half never moves the area, wherever it goes.
TEST(DragArea, DragsReadInCanvasUnitsAndFingersOnOtherControlsStayTheirs) {
    Pad p;
    UiWorld ui(buildPad(p), {2560, 1440});
    const glm::vec2 start{1800, 400};
    ui.pointer(1, PointerPhase::Down, start);
    EXPECT_EQ(p.area->pointerCount(), 1);
    ui.pointer(1, PointerPhase::Move, start + glm::vec2(100, -40));
    EXPECT_EQ(p.area->delta(), glm::vec2(50, -20));
    ui.frames(1);
    EXPECT_EQ(p.area->delta(), glm::vec2(0.0f));  // nothing moved this frame

    const glm::vec2 key = centreOf(p.button->screenRect());
    ui.pointer(2, PointerPhase::Down, key);
    ui.pointer(3, PointerPhase::Down, {400, 400});  // the left half: nobody's
    ui.pointer(4, PointerPhase::Down, {2000, 900});
    EXPECT_TRUE(p.button->held());
    EXPECT_EQ(p.area->pointerCount(), 2);
    ui.pointer(2, PointerPhase::Move, key + glm::vec2(-600, -600));
    ui.pointer(3, PointerPhase::Move, {1500, 500});
    EXPECT_EQ(p.area->delta(), glm::vec2(0.0f));
    // Two fingers moving in one frame add up, the lift's last stretch included.
    ui.ui().dispatch(ui.scene(), {1, PointerPhase::Move, start + glm::vec2(120, -40)});
    ui.ui().dispatch(ui.scene(), {4, PointerPhase::Up, {2010, 900}});
    EXPECT_EQ(p.area->delta(), glm::vec2(15, 0));
    EXPECT_EQ(p.area->pointerCount(), 1);

    p.area->gameObject().setActive(false);  // hidden: its fingers are let go
    EXPECT_EQ(p.area->pointerCount(), 0);
}

// Touch play: a finger starts it, a key or the mouse ends it, a touch screen keeps it on.
TEST(TouchPlay, LastInputDecidesUnlessATouchScreenIsThere) {
    UiGlobalsReset reset;
    EXPECT_FALSE(Input::touchPlay());
    Input::pointerEvent(1, PointerPhase::Down, {10, 10});
    EXPECT_TRUE(Input::touchPlay());
    Input::keyEvent("W", true);
    EXPECT_FALSE(Input::touchPlay());
    Input::pointerEvent(1, PointerPhase::Up, {10, 10});
    EXPECT_TRUE(Input::touchPlay());
    Input::pointerEvent(0, PointerPhase::Move, {20, 10});  // the mouse
    EXPECT_FALSE(Input::touchPlay());
    Input::setTouchScreen(true);
    Input::keyEvent("S", true);
    EXPECT_TRUE(Input::touchPlay());
}
