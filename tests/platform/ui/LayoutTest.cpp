#include <gtest/gtest.h>

#include <cmath>

#include "platform/ui/Canvas.h"
#include "platform/ui/UiRect.h"
#include "tests/platform/ui/UiTestScene.h"

namespace {
void expectRect(const ScreenRect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.x, x, 0.01f);
    EXPECT_NEAR(r.y, y, 0.01f);
    EXPECT_NEAR(r.width, w, 0.01f);
    EXPECT_NEAR(r.height, h, 0.01f);
}
}  // namespace

TEST(CanvasScale, ExpandFitsTheReferenceAreaAndMatchBlendsInLogSpace) {
    Canvas c;
    using Mode = CanvasScaleMode;
    struct Case {
        glm::vec2 screen;
        Mode mode;
        float match;
        float scale;
    };
    const Case cases[] = {
        {{1280, 720}, Mode::Expand, 0, 1.0f},
        {{2560, 1440}, Mode::Expand, 0, 2.0f},
        {{2400, 1080}, Mode::Expand, 0, 1.5f},  // a wide phone: the height limits
        {{1024, 768}, Mode::Expand, 0, 0.8f},   // a 4:3 window: the width limits
        {{2400, 1080}, Mode::MatchWidthOrHeight, 0.0f, 2400.0f / 1280.0f},
        {{2400, 1080}, Mode::MatchWidthOrHeight, 1.0f, 1.5f},
        {{2400, 1080}, Mode::MatchWidthOrHeight, 0.5f, std::sqrt(2400.0f / 1280.0f * 1.5f)},
        {{800, 600}, Mode::MatchWidthOrHeight, 0.5f, std::sqrt(800.0f / 1280.0f * 600.0f / 720.0f)},
    };
    for (const Case& k : cases) {
        c.scaleMode = k.mode;
        c.matchWidthOrHeight = k.match;
        EXPECT_NEAR(c.scaleFor(k.screen), k.scale, 1e-4f) << k.screen.x << "x" << k.screen.y;
    }
}

// The same tree laid out on a desktop window and on a wide phone (scale 1.5).
TEST(UiRectLayout, AnchorsPivotsAndOffsetsScaleWithTheScreen) {
    struct Case {
        glm::vec2 screen;
        float scale;
    };
    for (Case k : {Case{{1280, 720}, 1.0f}, Case{{2400, 1080}, 1.5f}}) {
        SCOPED_TRACE(k.screen.x);
        UiGlobalsReset globals(k.screen);
        Scene scene("Layout", 0);
        GameObject& canvas = addCanvas(scene);
        // 200 x 80, its bottom edge 40 units above the screen's bottom centre.
        GameObject& button = scene.createObject("Button", &canvas.transform());
        button.addComponent<UiRect>().place({0.5f, 1.0f}, {0.5f, 1.0f}, {0, -40}, {200, 80});
        // Stretched over the screen with margins left 10, top 20, right 30, bottom 40.
        GameObject& panel = scene.createObject("Panel", &canvas.transform());
        panel.addComponent<UiRect>().stretch(10, 20, 30, 40);
        // A 50 x 50 icon 16 units in from the panel's top-left corner.
        GameObject& icon = scene.createObject("Icon", &panel.transform());
        icon.addComponent<UiRect>().place({0, 0}, {0, 0}, {16, 16}, {50, 50});
        // A child with no rect of its own covers its parent.
        GameObject& bare = scene.createObject("Bare", &panel.transform());

        float s = k.scale, w = k.screen.x, h = k.screen.y;
        expectRect(button.getComponent<UiRect>()->screenRect(), w / 2 - 100 * s, h - 120 * s,
                   200 * s, 80 * s);
        ScreenRect p = panel.getComponent<UiRect>()->screenRect();
        expectRect(p, 10 * s, 20 * s, w - 40 * s, h - 60 * s);
        expectRect(icon.getComponent<UiRect>()->screenRect(), p.x + 16 * s, p.y + 16 * s, 50 * s,
                   50 * s);
        expectRect(UiRect::rectOf(bare), p.x, p.y, p.width, p.height);
    }
}
