#include <gtest/gtest.h>

#include <fstream>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "tests/support/PngShot.h"
#include "tests/support/RunBinary.h"
#include "tests/support/ScriptText.h"
#include "vocab/SaveKeys.h"
#include "vocab/Scenes.h"

namespace {
bool reddish(glm::ivec3 c) {
    return c.r > 150 && c.g < 90 && c.b < 90;
}
bool greenish(glm::ivec3 c) {
    return c.g > 90 && c.g > c.r + 40 && c.g > c.b + 40;
}
bool orangeish(glm::ivec3 c) {
    return c.r > 200 && c.g > 110 && c.g < 190 && c.b < 90;
}
bool whitish(glm::ivec3 c) {
    return c.r > 170 && c.g > 170 && c.b > 170;
}

RunResult render(const TempDir& dir, const std::vector<std::string>& extra) {
    std::vector<std::string> args = {
        "--scene", scene::kMazeLevel, "--level",           "1",      "--dt", "0.02", "--size",
        "640x360", "--save",          dir.file("save.db"), "--quiet"};
    args.insert(args.end(), extra.begin(), extra.end());
    // Mesa's offscreen driver leaves a few hundred bytes unreleased at exit, which the leak
    // checker of the sanitised build would turn into a failed run.
    return runMaze(args, "SDL_VIDEODRIVER=offscreen ASAN_OPTIONS=detect_leaks=0");
}
}  // namespace

// Play: the health bar, the shop button, the reticle at the centre and the gun buttons
// with their locks; then the shop over it with its close and buy buttons.
TEST(GunHudScreenshots, PlayShowsTheHudAndTheShopOpensOverIt) {
    TempDir dir;
    std::string play = dir.file("play.png"), shop = dir.file("shop.png"),
                script = dir.file("s.txt");
    std::ofstream(script) << scripttext::setInt(savekey::kDansungluc, 100)
                          << scripttext::setInt(savekey::kGold, 345)
                          << "frames 3\ntap clickPlayminiMap\nframes 10\n"
                             "screenshot "
                          << play << "\ntap clickShopping\nframes 3\nscreenshot " << shop
                          << "\nframes 1\nquit\n";
    RunResult r = render(dir, {"--seed", "3", "--script", script});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    // Screenshots at 640 x 360: half the 1280 x 720 layout of the interface.
    PngShot p(play), s(shop);
    ASSERT_EQ(p.width, 640) << "no play picture";
    ASSERT_EQ(s.width, 640) << "no shop picture";
    EXPECT_TRUE(reddish(p.atLayout(200, 49)));     // health bar, full
    EXPECT_TRUE(orangeish(p.atLayout(100, 150)));  // shop button
    EXPECT_TRUE(whitish(p.atLayout(640, 360)));    // reticle dot
    EXPECT_TRUE(whitish(p.atLayout(626, 360)));    // its left bar
    // The launcher's button shows the padlock (not owned) where the pistol's shows a gun.
    glm::ivec3 lock = p.atLayout(698, 642), pistol = p.atLayout(436, 625);
    EXPECT_GT(lock.r, 150);
    EXPECT_GT(lock.r, lock.b + 60);
    EXPECT_TRUE(whitish(pistol) || pistol.r > 150);

    EXPECT_TRUE(reddish(s.atLayout(1080, 78)));    // the shop's close button
    EXPECT_TRUE(greenish(s.atLayout(800, 140)));   // the pistol rounds' buy button
    EXPECT_TRUE(greenish(s.atLayout(1112, 590)));  // the heart's buy button
}

// The autopilot wins level 1; the last frame shows the win panel with its buttons.
TEST(GunHudScreenshots, WinPanelAfterTheAutopilotWins) {
    TempDir dir;
    std::string win = dir.file("win.png"), keys = dir.file("keys.txt");
    std::ofstream(keys) << scripttext::setInt(savekey::kDansungluc, 100)
                        << scripttext::setInt(savekey::kHeart, 3);
    RunResult r = render(dir, {"--seed", "1", "--autopilot", "--frames", "8000", "--script", keys,
                               "--screenshot", win});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    PngShot w(win);
    ASSERT_EQ(w.width, 640) << "no win picture";
    EXPECT_TRUE(greenish(w.atLayout(880, 600)));  // the next-level button
    glm::ivec3 card = w.atLayout(400, 300);
    EXPECT_LT(card.r, 60);
    EXPECT_GT(card.b, card.r);
}
