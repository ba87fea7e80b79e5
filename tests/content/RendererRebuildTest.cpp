// A phone's browser may take the game's GL context away mid-level and give it back later:
// every GPU copy is gone, and the renderer is built anew from what the scenes hold. A level
// played twice the same way, once with the app put in the background and brought back and
// once with the context lost and restored over the same frames, looks the same afterwards.
#include <gtest/gtest.h>

#include "platform/core/Time.h"
#include "platform/store/Prefs.h"
#include "tests/content/ScreenRig.h"
#include "vocab/SaveKeys.h"
#include "vocab/Scenes.h"

namespace {
struct Played {
    Image before;      // the last frame before the pause
    Image after;       // a few frames of play after it ended
    int lostCameras;   // cameras drawn while the pause held
    bool pausedWhile;  // the app counted as paused meanwhile
};

Played playLevel(bool loseContext) {
    ScreenRig rig(320, 180, {});
    Played out{};
    if (!rig.rendering()) return out;
    Prefs::setInt(savekey::kLandau, 1);
    Prefs::setInt(savekey::kLvcaonhat, 3);
    Prefs::setInt(savekey::kLevelnow, 3);
    Prefs::setInt(savekey::kHeart, 3);
    Prefs::setInt(savekey::kDansungluc, 100);
    rig.open(scene::kMazeLevel);
    rig.tap("clickPlayminiMap");
    RenderModule& render = rig.render();
    rig.engine().addModule(render);
    auto frame = [&] {
        render.captureNextFrame();
        rig.frames(1);
        return *render.lastCapture();
    };
    rig.frames(10);
    out.before = frame();
    if (loseContext) {
        render.contextLost();
    } else {
        render.setInBackground(true);
    }
    rig.frames(2);
    out.lostCameras = render.stats().cameras;
    out.pausedWhile = render.paused();
    if (loseContext) {
        render.contextRestored();
    } else {
        render.setInBackground(false);
    }
    rig.frames(3);
    rig.tap("resumeGame");  // the level's own pause card, opened when the app paused
    rig.frames(3);
    out.after = frame();
    rig.engine().removeModule(render);
    Time::setTimeScale(1.0f);
    return out;
}

// Pixels whose colour differs by more than kSlack steps in a channel. What is drawn anew
// (the light volume baked again over what the first frame back sees, the kept pictures drawn
// again) may shade a few pixels a step or two apart from the copies kept all along; a
// missing texture, glyph, light or shadow is tens of steps off over many pixels.
constexpr int kSlack = 6;

int differing(const Image& a, const Image& b) {
    int n = 0;
    for (size_t i = 0; i + 3 < a.rgba.size(); i += 4) {
        for (size_t c = 0; c < 3; ++c) {
            if (std::abs(int(a.rgba[i + c]) - int(b.rgba[i + c])) > kSlack) {
                ++n;
                break;
            }
        }
    }
    return n;
}

double litShare(const Image& img) {
    size_t lit = 0;
    for (size_t i = 0; i + 3 < img.rgba.size(); i += 4)
        if (img.rgba[i] + img.rgba[i + 1] + img.rgba[i + 2] > 90) ++lit;
    return static_cast<double>(lit) / static_cast<double>(img.rgba.size() / 4);
}
}  // namespace

TEST(RendererRebuild, ALevelLooksTheSameAfterItsContextIsLostAndRestored) {
    Played kept = playLevel(false);
    if (kept.before.rgba.empty()) GTEST_SKIP() << "no offscreen GL here";
    Played rebuilt = playLevel(true);
    ASSERT_EQ(differing(kept.before, rebuilt.before), 0) << "the two runs differ before the pause";
    EXPECT_TRUE(rebuilt.pausedWhile);
    EXPECT_EQ(rebuilt.lostCameras, 0) << "frames drew while the context was gone";
    EXPECT_GT(kept.lostCameras, 0);
    EXPECT_GT(litShare(rebuilt.after), 0.05) << "the rebuilt renderer draws a dark frame";
    EXPECT_EQ(differing(kept.after, rebuilt.after), 0)
        << "the rebuilt renderer draws another picture than the one kept all along";
    if (differing(kept.after, rebuilt.after) != 0) {
        RenderModule::writePng(kept.after, testing::TempDir() + "rebuild-kept.png");
        RenderModule::writePng(rebuilt.after, testing::TempDir() + "rebuild-rebuilt.png");
    }
}
