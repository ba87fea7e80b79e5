#include <gtest/gtest.h>

#include <fstream>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "tests/support/PngShot.h"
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

// Mesa's offscreen driver leaves a few hundred bytes unreleased at exit, which the leak
// checker of the sanitised build would turn into a failed run.
const char* kRendered = "SDL_VIDEODRIVER=offscreen ASAN_OPTIONS=detect_leaks=0";

// A number the report gives a field, after the field's name (and the section's, when given).
float number(const std::string& report, const std::string& field, const std::string& section = "") {
    const size_t from = section.empty() ? 0 : report.find("\"" + section + "\"");
    const size_t at = report.find("\"" + field + "\": ", from == std::string::npos ? 0 : from);
    if (at == std::string::npos) return -1e9f;
    return std::stof(report.substr(at + field.size() + 4));
}
bool reportHas(const std::string& report, const std::string& text) {
    return report.find(text) != std::string::npos;
}

// Whether some pixel within reach of (x, y) passes the test.
template <class Test>
bool near(const PngShot& p, int x, int y, int reach, Test test) {
    for (int dy = -reach; dy <= reach; ++dy)
        for (int dx = -reach; dx <= reach; ++dx)
            if (test(p.at(x + dx, y + dy))) return true;
    return false;
}
bool glowingGreen(glm::ivec3 c) {
    return c.g > 200 && c.g > c.r + 100 && c.g > c.b + 60;
}
bool darkMetal(glm::ivec3 c) {
    return c.r < 70 && c.g < 70 && c.b < 80;
}
bool paleWhite(glm::ivec3 c) {
    return c.r > 200 && c.g > 200 && c.b > 190;
}
}  // namespace

// Keyboard play: Space fires one round, W walks, the Up arrow walks and switches nothing, and
// E switches to the rifle after the pistol is put away.
TEST(FirstPersonRange, KeysWalkFireAndSwitchOnAKeyThatDoesNotWalk) {
    TempDir dir;
    const std::string script = dir.file("s.txt"), first = dir.file("first.json"),
                      arrow = dir.file("arrow.json"), last = dir.file("last.json");
    std::ofstream(script) << "frames 40\nkey Space down\nframes 10\nkey Space up\nframes 2\n"
                             "key W down\nframes 50\nkey W up\nreport "
                          << first
                          << "\nframes 10\nkey UpArrow down\nframes 1\nkey UpArrow up\nframes 50\n"
                             "report "
                          << arrow << "\nkey E down\nframes 1\nkey E up\nframes 50\nreport " << last
                          << "\nquit\n";
    RunResult r = runRange(dir, {"--headless", "--script", script});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const std::string a = readFile(first), up = readFile(arrow), b = readFile(last);
    EXPECT_TRUE(reportHas(a, "\"currentGun\": \"PistolGun(Clone)\"")) << a;
    EXPECT_EQ(number(a, "bulletsInTheGun"), 11.0f) << a;
    EXPECT_TRUE(reportHas(a, "\"grounded\": true")) << a;
    EXPECT_GT(number(a, "z", "PlayerMovementScript"), -5.0f) << a;  // a second forward from -6
    EXPECT_TRUE(reportHas(up, "\"currentGun\": \"PistolGun(Clone)\"")) << up;
    EXPECT_GT(number(up, "z", "PlayerMovementScript"), number(a, "z", "PlayerMovementScript"));
    EXPECT_TRUE(reportHas(b, "\"currentGun\": \"RifleGun(Clone)\"")) << b;
    EXPECT_EQ(number(b, "bulletsInTheGun"), 30.0f) << b;
    EXPECT_TRUE(reportHas(b, "\"shown\": false")) << b;  // keys only: the touch buttons stay hidden
}

// Three fingers at once on a phone's screen: the left thumb pushes the joystick forward, a
// finger drags the view on the right half (80 units: 16 degrees to the right) and the right
// thumb holds FIRE (one round); the touch buttons show.
TEST(FirstPersonRange, ThreeFingersWalkLookAndFireAtOnce) {
    TempDir dir;
    const std::string script = dir.file("s.txt"), out = dir.file("out.json");
    // The joystick's centre is at (168, 572) of 1280 x 720, FIRE's at (1152, 592).
    std::ofstream(script) << "frames 40\n"
                             "touch 1 down 0.13125 0.7944444\n"
                             "touch 1 move 0.13125 0.6694444\n"
                             "touch 2 down 0.62 0.35\n"
                             "touch 3 down 0.9 0.8222222\n"
                             "frames 1\n"
                             "touch 2 move 0.6825 0.35\n"
                             "frames 50\n"
                             "report "
                          << out
                          << "\ntouch 3 up 0.9 0.8222222\ntouch 2 up 0.6825 0.35\n"
                             "touch 1 up 0.13125 0.6694444\nframes 1\nquit\n";
    RunResult r = runRange(dir, {"--headless", "--script", script});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const std::string s = readFile(out);
    EXPECT_EQ(number(s, "bulletsInTheGun"), 11.0f) << s;
    EXPECT_NEAR(number(s, "currentYRotation"), 16.0f, 0.05f) << s;
    EXPECT_GT(number(s, "z", "PlayerMovementScript"), -5.2f) << s;  // walked about a second
    EXPECT_GT(number(s, "x", "PlayerMovementScript"), 0.05f) << s;  // turned right on the way
    EXPECT_TRUE(reportHas(s, "\"shown\": true")) << s;
}

// The touch buttons: three rounds fired, RELOAD fills the pistol from its reserve (12 / 57),
// NEXT brings the rifle up, RELOAD on a full rifle changes nothing.
TEST(FirstPersonRange, SwitchAndReloadThroughTheTouchButtons) {
    TempDir dir;
    const std::string script = dir.file("s.txt"), reloaded = dir.file("reloaded.json"),
                      switched = dir.file("switched.json");
    std::ofstream(script) << "frames 40\ntouch 1 down 0.3 0.3\ntouch 1 up 0.3 0.3\nframes 1\n"
                             "tap fire\nframes 15\ntap fire\nframes 15\ntap fire\nframes 15\n"
                             "tap reload\nframes 70\nreport "
                          << reloaded
                          << "\ntap nextWeapon\nframes 50\ntap reload\nframes 100\nreport "
                          << switched << "\nquit\n";
    RunResult r = runRange(dir, {"--headless", "--script", script});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const std::string a = readFile(reloaded), b = readFile(switched);
    EXPECT_EQ(number(a, "bulletsInTheGun"), 12.0f) << a;
    EXPECT_EQ(number(a, "bulletsIHave"), 57.0f) << a;
    EXPECT_TRUE(reportHas(b, "\"currentGun\": \"RifleGun(Clone)\"")) << b;
    EXPECT_EQ(number(b, "bulletsInTheGun"), 30.0f) << b;
    EXPECT_EQ(number(b, "bulletsIHave"), 120.0f) << b;
}

// A whole turn by four look drags of 450 units (90 degrees each): at every quarter the
// picture shows the pistol where it was, its three glowing sight dots and its dark slide at
// the same places of the screen, while the view has turned round the yard. Walked up to a
// wall, the gun is still drawn whole in front of it.
TEST(FirstPersonRange, ATurnRoundShowsTheGunInPlaceAtEveryQuarter) {
    TempDir dir;
    const std::string script = dir.file("s.txt");
    std::ofstream s(script);
    s << "frames 60\n";
    for (int q = 0; q <= 4; ++q) {
        if (q > 0) {
            s << "touch 2 down 0.55 0.4\ntouch 2 move 0.9015625 0.4\ntouch 2 up 0.9015625 0.4\n"
                 "frames 30\n";
        }
        s << "screenshot " << dir.file("q" + std::to_string(q) + ".png") << "\nreport "
          << dir.file("q" + std::to_string(q) + ".json") << "\nframes 1\n";
    }
    // Then about, and forward into the south wall: the gun stays drawn over it.
    for (int half = 0; half < 2; ++half)
        s << "touch 2 down 0.55 0.4\ntouch 2 move 0.9015625 0.4\ntouch 2 up 0.9015625 0.4\n";
    s << "joystick 0 1\nframes 200\njoystick 0 0\nframes 30\nscreenshot " << dir.file("wall.png")
      << "\nreport " << dir.file("wall.json") << "\nframes 1\nquit\n";
    s.close();
    RunResult r = runRange(dir, {"--size", "640x360", "--script", script}, kRendered);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    for (int q = 0; q <= 4; ++q) {
        SCOPED_TRACE("quarter " + std::to_string(q));
        const std::string report = readFile(dir.file("q" + std::to_string(q) + ".json"));
        EXPECT_NEAR(number(report, "currentYRotation"), 90.0f * static_cast<float>(q), 0.05f);
        const PngShot shot(dir.file("q" + std::to_string(q) + ".png"));
        ASSERT_EQ(shot.width, 640) << "no picture";
        EXPECT_TRUE(near(shot, 433, 250, 2, glowingGreen)) << "front sight";
        EXPECT_TRUE(near(shot, 497, 299, 2, glowingGreen)) << "left rear sight";
        EXPECT_TRUE(near(shot, 516, 299, 2, glowingGreen)) << "right rear sight";
        EXPECT_TRUE(darkMetal(shot.at(470, 320))) << "the slide";
        EXPECT_TRUE(darkMetal(shot.at(507, 330))) << "the back of the slide";
        EXPECT_FALSE(near(shot, 360, 330, 0, glowingGreen));
    }
    // The view did turn: ahead lies the dummy at the start and after the whole turn (the red
    // bull of the rings on its chest, just under the centre), a wall at the quarters between.
    auto dummyAhead = [&](int q) {
        const PngShot shot(dir.file("q" + std::to_string(q) + ".png"));
        return near(shot, 320, 197, 2, [](glm::ivec3 c) { return c.r > 120 && c.r > c.g + 60; });
    };
    EXPECT_TRUE(dummyAhead(0));
    EXPECT_FALSE(dummyAhead(1));
    EXPECT_FALSE(dummyAhead(2));
    EXPECT_FALSE(dummyAhead(3));
    EXPECT_TRUE(dummyAhead(4));

    const std::string wall = readFile(dir.file("wall.json"));
    EXPECT_LT(number(wall, "z", "PlayerMovementScript"), -9.4f) << wall;  // against the wall
    const PngShot atWall(dir.file("wall.png"));
    ASSERT_EQ(atWall.width, 640);
    const glm::ivec3 ahead = atWall.at(320, 60);
    EXPECT_LT(ahead.b, ahead.r + 30) << "the wall fills the view, no sky";
    EXPECT_TRUE(near(atWall, 433, 250, 2, glowingGreen));
    EXPECT_TRUE(near(atWall, 497, 299, 2, glowingGreen));
}

// Rendered on a desktop: sky above, the white crosshair pieces around the centre, the
// pistol's icon (light, outlined) on its dark backdrop at the top left, the rounds under the
// icons, and no touch buttons (the last input was no finger).
TEST(FirstPersonRange, ScreenshotShowsArenaCrosshairIconsAndRounds) {
    TempDir dir;
    const std::string shot = dir.file("range.png");
    RunResult r =
        runRange(dir, {"--size", "640x360", "--frames", "60", "--screenshot", shot}, kRendered);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const PngShot s(shot);
    ASSERT_EQ(s.width, 640);
    const glm::ivec3 sky = s.at(320, 20);
    EXPECT_GT(sky.b, sky.r + 40);  // blue sky
    // Left and right crosshair pieces at rest, beside the centre.
    EXPECT_TRUE(near(s, 315, 179, 3, paleWhite));
    EXPECT_TRUE(near(s, 323, 179, 3, paleWhite));
    // The selected icon: the first slot from (12.8, 10.8), 57.6 x 43.2 pixels.
    const glm::ivec3 corner = s.at(15, 13);
    EXPECT_LT(corner.r, 80);                      // the backdrop darkens the sky
    EXPECT_TRUE(near(s, 41, 31, 12, paleWhite));  // the pistol's outline
    // The rounds' chip from (12.8, 59.4), 95 x 25 pixels: dark, with the light value in it.
    EXPECT_LT(s.at(16, 64).r, 80);
    EXPECT_TRUE(near(s, 62, 72, 10, paleWhite));
    const glm::ivec3 next = s.at(232, 31);  // where NEXT shows for touch play
    EXPECT_GT(next.b, next.r + 40);
}
