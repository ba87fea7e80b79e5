#include <gtest/gtest.h>

#include "platform/core/Time.h"
#include "platform/ui/Toast.h"
#include "tests/platform/ui/UiTestScene.h"

// A message shows at once, stays its hold time and is gone after its fade, on the real
// clock: a paused game (time scale 0, the shop inside a level) does not keep it up. A new
// message replaces the one showing and starts afresh; the hook hears every message.
TEST(Toast, GoesAwayByItselfAlsoWhilePaused) {
    Ref<Toast> toast;
    UiWorld ui([&toast](Scene& s) {
        GameObject& canvas = addCanvas(s);
        toast = Ref<Toast>(
            addRect(s, canvas, "Toast", {0.5f, 1.0f}, {0, -60}, {900, 70}).addComponent<Toast>());
    });
    std::vector<std::string> heard;
    Toast::setShownHook([&heard](const Toast& t) { heard.push_back(t.text()); });
    Time::setTimeScale(0.0f);
    Toast& t = *toast;
    t.holdSeconds = 1.0f;
    t.fadeSeconds = 0.1f;

    t.show("You need more gold.", ToastKind::Refusal);
    ui.frames(10);  // 0.2 s
    EXPECT_TRUE(t.showing());
    EXPECT_FLOAT_EQ(t.opacity(), 1.0f);
    EXPECT_FALSE(Draw2D::quads().empty());
    ui.frames(40);  // 1.0 s
    EXPECT_TRUE(t.showing());
    t.show("Bought: Heart", ToastKind::Success);
    ui.frames(50);  // 1.0 s after the second message: still up
    EXPECT_EQ(t.text(), "Bought: Heart");
    EXPECT_TRUE(t.showing());
    ui.frames(15);  // past its hold and fade
    EXPECT_FALSE(t.showing());
    EXPECT_FLOAT_EQ(t.opacity(), 0.0f);
    EXPECT_TRUE(Draw2D::quads().empty());
    EXPECT_EQ(heard, (std::vector<std::string>{"You need more gold.", "Bought: Heart"}));
    Toast::setShownHook({});
    Time::setTimeScale(1.0f);
}
