#include <gtest/gtest.h>

#include <stb_image.h>

#include <fstream>
#include <string>
#include <vector>

#include "tests/support/RunBinary.h"
#include "vocab/Scenes.h"

namespace {
RunResult runRange(const TempDir& dir, const std::vector<std::string>& extra,
                   const std::string& env = "") {
    std::vector<std::string> args = {
        "--scene", scene::kFirstPersonRange, "--dt",   "0.02", "--seed", "2",
        "--save",  dir.file("save.db"),      "--quiet"};
    args.insert(args.end(), extra.begin(), extra.end());
    return runMaze(args, env);
}
}  // namespace

// Headless play through the on-screen controls: the pistol comes up, one press fires one
// round, walking moves the body forward, and key Up switches to the rifle after the put-away.
TEST(FirstPersonRange, FireWalkAndSwitchThroughTheControls) {
    TempDir dir;
    const std::string script = dir.file("s.txt"), first = dir.file("first.json"),
                      last = dir.file("last.json");
    std::ofstream(script)
        << "frames 40\npress fire\nframes 10\nrelease fire\nframes 2\njoystick 0 1\nframes 50\n"
           "joystick 0 0\nreport "
        << first << "\nframes 10\nkey UpArrow down\nframes 1\nkey UpArrow up\nframes 50\nreport "
        << last << "\nquit\n";
    RunResult r = runRange(dir, {"--headless", "--script", script});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const std::string a = readFile(first), b = readFile(last);
    EXPECT_NE(a.find("\"currentGun\": \"PistolGun(Clone)\""), std::string::npos) << a;
    EXPECT_NE(a.find("\"bulletsInTheGun\": 11"), std::string::npos) << a;
    EXPECT_NE(a.find("\"grounded\": true"), std::string::npos) << a;
    const size_t z = a.find("\"z\": ");
    ASSERT_NE(z, std::string::npos) << a;
    EXPECT_GT(std::stof(a.substr(z + 5)), -5.0f) << a;  // a second forward from z = -6
    EXPECT_NE(b.find("\"currentGun\": \"RifleGun(Clone)\""), std::string::npos) << b;
    EXPECT_NE(b.find("\"bulletsInTheGun\": 30"), std::string::npos) << b;
}

// Rendered: sky above, the yard's walls, the white crosshair pieces around the centre and
// the icon strip's first (selected) slot framed in white at the top left.
TEST(FirstPersonRange, ScreenshotShowsArenaCrosshairAndIcons) {
    TempDir dir;
    const std::string shot = dir.file("range.png");
    RunResult r = runRange(dir, {"--size", "640x360", "--frames", "60", "--screenshot", shot},
                           "SDL_VIDEODRIVER=offscreen ASAN_OPTIONS=detect_leaks=0");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    int w = 0, h = 0, n = 0;
    unsigned char* data = stbi_load(shot.c_str(), &w, &h, &n, 3);
    ASSERT_NE(data, nullptr);
    auto px = [&](int x, int y) {
        const unsigned char* p = data + (static_cast<size_t>(y) * w + x) * 3;
        return std::vector<int>{p[0], p[1], p[2]};
    };
    auto white = [&](int x, int y) {
        auto c = px(x, y);
        return c[0] > 200 && c[1] > 200 && c[2] > 200;
    };
    EXPECT_EQ(w, 640);
    auto sky = px(320, 20);
    EXPECT_GT(sky[2], sky[0] + 40);  // blue sky
    // Left and right crosshair pieces at rest: 0.9% of the width wide, left of and at the
    // centre's right; some white pixel in each small window.
    bool left = false, right = false;
    for (int y = 176; y <= 182; ++y) {
        for (int x = 312; x <= 318; ++x) left = left || white(x, y);
        for (int x = 320; x <= 326; ++x) right = right || white(x, y);
    }
    EXPECT_TRUE(left);
    EXPECT_TRUE(right);
    EXPECT_TRUE(white(13, 11));  // the selected icon's white rim
    stbi_image_free(data);
}
