#include <gtest/gtest.h>

#include <stb_image.h>

#include <fstream>

#include "tests/support/RunBinary.h"
#include "vocab/Scenes.h"

namespace {
struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
    float meanLuma(float x0 = 0, float y0 = 0, float x1 = 1, float y1 = 1) const {
        double sum = 0;
        long n = 0;
        for (int y = static_cast<int>(y0 * height); y < static_cast<int>(y1 * height); ++y) {
            for (int x = static_cast<int>(x0 * width); x < static_cast<int>(x1 * width); ++x) {
                const unsigned char* p = &rgb[(static_cast<size_t>(y) * width + x) * 3];
                sum += 0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2];
                ++n;
            }
        }
        return n ? static_cast<float>(sum / n) : 0.0f;
    }
};

Picture load(const std::string& path) {
    Picture p;
    int channels = 0;
    unsigned char* data = stbi_load(path.c_str(), &p.width, &p.height, &channels, 3);
    if (data) {
        p.rgb.assign(data, data + static_cast<size_t>(p.width) * p.height * 3);
        stbi_image_free(data);
    }
    return p;
}

RunResult shoot(const TempDir& dir, const std::string& name, const std::string& script) {
    std::string scriptPath = dir.file(name + ".txt");
    std::ofstream(scriptPath) << script;
    return runMaze(
        {"--scene", scene::kMazeLevel, "--level", "5", "--seed", "11", "--dt", "0.02", "--size",
         "640x360", "--save", dir.file("save.db"), "--script", scriptPath, "--quiet"},
        "SDL_VIDEODRIVER=offscreen");
}
}  // namespace

// Rendered offscreen by the real binary: the preview shows the maze in daylight from above;
// play is dark but for the character's own lights.
TEST(MazeScreenshots, PreviewIsLitAndPlayIsDark) {
    TempDir dir;
    std::string preview = dir.file("preview.png"), play = dir.file("play.png");
    RunResult a = shoot(dir, "preview", "frames 5\nscreenshot " + preview + "\nframes 1\nquit\n");
    ASSERT_EQ(a.exitCode, 0) << a.output;
    RunResult b = shoot(
        dir, "play",
        "frames 3\ntap clickPlayminiMap\nframes 10\nscreenshot " + play + "\nframes 1\nquit\n");
    ASSERT_EQ(b.exitCode, 0) << b.output;
    Picture p = load(preview), q = load(play);
    ASSERT_EQ(p.width, 640) << "no preview picture";
    ASSERT_EQ(q.width, 640) << "no play picture";
    EXPECT_GT(p.meanLuma(), 40.0f);
    EXPECT_LT(q.meanLuma(), p.meanLuma() * 0.6f);
    // Near the character something is lit: the torch shines on the floor and walls.
    EXPECT_GT(q.meanLuma(0.3f, 0.4f, 0.7f, 1.0f), 3.0f);
}

// Play at night as a player sees it, at a small and a large maze: without the flashlight
// the middle of the view (the corridor ahead and the character) is dim but readable, grey
// 25 to 50; with it, clearly brighter; above the walls the night sky is not flat black.
TEST(MazeScreenshots, NightPlayIsReadableAndTheFlashlightBrightensIt) {
    for (int level : {1, 10, 48}) {
        SCOPED_TRACE("level " + std::to_string(level));
        TempDir dir;
        std::string dark = dir.file("dark.png"), lit = dir.file("lit.png");
        std::string scriptPath = dir.file("night.txt");
        std::ofstream(scriptPath) << "frames 3\ntap clickPlayminiMap\nframes 10\nscreenshot "
                                  << dark << "\nset usedenpin float 100\ntap useDenPin\nframes 3\n"
                                  << "screenshot " << lit << "\nframes 1\nquit\n";
        // A seed whose first corridor has no monster in the beam's way on any of the levels.
        RunResult run = runMaze({"--scene", "MazeLevel", "--level", std::to_string(level), "--seed",
                                 "2", "--dt", "0.02", "--size", "640x360", "--save",
                                 dir.file("save.db"), "--script", scriptPath, "--quiet"},
                                "SDL_VIDEODRIVER=offscreen");
        ASSERT_EQ(run.exitCode, 0) << run.output;
        Picture a = load(dark), b = load(lit);
        ASSERT_EQ(a.width, 640) << "no picture without the flashlight";
        ASSERT_EQ(b.width, 640) << "no picture with the flashlight";
        float centre = a.meanLuma(0.4f, 0.35f, 0.6f, 0.65f);
        EXPECT_GE(centre, 25.0f);
        EXPECT_LE(centre, 50.0f);
        EXPECT_GT(b.meanLuma(0.4f, 0.35f, 0.6f, 0.65f), centre + 12.0f);
        float sky = a.meanLuma(0.3f, 0.0f, 0.7f, 0.12f);
        EXPECT_GT(sky, 4.0f);
        EXPECT_LT(sky, 40.0f);
    }
}
