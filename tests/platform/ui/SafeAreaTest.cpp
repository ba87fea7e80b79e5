#include <gtest/gtest.h>

#include "platform/render/SafeArea.h"
#include "platform/ui/Panel.h"
#include "tests/platform/ui/UiTestScene.h"

namespace {
struct SafeAreaReset {
    ~SafeAreaReset() {
        SafeArea::setSource({});
        SafeArea::setMargin({});
    }
};
}  // namespace

// The insets are the larger of what the platform reports and the margin setting, side by
// side; with neither the safe area is the whole screen.
TEST(SafeArea, InsetsAreThePlatformsOrTheMarginWhicheverIsLarger) {
    SafeAreaReset reset;
    UiGlobalsReset globals({2400, 1080});
    ScreenRect whole = SafeArea::rect();
    EXPECT_FLOAT_EQ(whole.width, 2400.0f);
    EXPECT_FLOAT_EQ(whole.height, 1080.0f);

    SafeArea::setMargin({100, 0, 20, 40});
    SafeArea::setSource([] { return std::optional<Insets>(Insets{60, 10, 80, 0}); });
    EXPECT_EQ(SafeArea::insets(), (Insets{100, 10, 80, 40}));
    ScreenRect r = SafeArea::rect();
    EXPECT_FLOAT_EQ(r.x, 100.0f);
    EXPECT_FLOAT_EQ(r.y, 10.0f);
    EXPECT_FLOAT_EQ(r.width, 2400.0f - 180.0f);
    EXPECT_FLOAT_EQ(r.height, 1080.0f - 50.0f);

    SafeArea::setSource([] { return std::optional<Insets>(); });  // nothing reported
    EXPECT_EQ(SafeArea::insets(), (Insets{100, 0, 20, 40}));
    // Insets wider than the screen leave a sliver, never a negative rect.
    EXPECT_GE(SafeArea::rectFor({300, 200}, {250, 0, 250, 0}).width, 1.0f);
}

// What is laid out inside the safe area keeps out of the insets at its anchors; a backdrop
// laid out over the whole screen still covers them; the canvas scales to the safe part.
TEST(SafeArea, HudRootsKeepOutOfTheInsets) {
    SafeAreaReset reset;
    SafeArea::setMargin({132, 0, 48, 42});
    Ref<GameObject> corner, backdrop;
    UiWorld ui(
        [&](Scene& s) {
            GameObject& canvas = addCanvas(s);
            GameObject& back = s.createObject("Backdrop", &canvas.transform());
            back.addComponent<UiRect>().stretch();
            backdrop = Ref<GameObject>(back);
            GameObject& safe = s.createObject("Safe", &canvas.transform());
            safe.addComponent<UiRect>().stretch().safeArea = true;
            corner = Ref<GameObject>(addRect(s, safe, "Corner", {0.0f, 1.0f}, {0, 0}, {100, 60}));
            corner->getComponent<UiRect>()->pivot = {0.0f, 1.0f};
        },
        {2400, 1080});
    ScreenRect c = UiRect::rectOf(*corner);
    EXPECT_FLOAT_EQ(c.x, 132.0f);
    EXPECT_FLOAT_EQ(c.y + c.height, 1080.0f - 42.0f);
    ScreenRect b = UiRect::rectOf(*backdrop);
    EXPECT_FLOAT_EQ(b.x, 0.0f);
    EXPECT_FLOAT_EQ(b.width, 2400.0f);
    // 2220 x 1038 safe pixels: the reference 1280 x 720 fits at 1038 / 720.
    EXPECT_NEAR(UiRect::scaleOf(*corner), 1038.0f / 720.0f, 1e-4f);
    EXPECT_FLOAT_EQ(c.width, 100.0f * 1038.0f / 720.0f);
}
