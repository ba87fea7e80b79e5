#pragma once
// The command line of maze. Every behaviour of the game is reachable from here, for
// players and automated play tests alike.
#include <array>
#include <optional>
#include <string>
#include <vector>

struct Options {
    bool headless = false;  // no window, no GL, silent audio
    int frames = -1;        // stop after this many frames (-1: run until quit)
    float fixedDt = -1.0f;  // fixed frame time in seconds (-1: the real clock)
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool vsync = true;
    // Pixels kept clear at the left, top, right and bottom edges (a phone's cut-out) where
    // the platform reports no safe area of its own.
    std::array<float, 4> safeMargin{0.0f, 0.0f, 0.0f, 0.0f};
    std::string screenshotPath;    // PNG of the last frame
    std::string savePath;          // save file (default: the per-user preference folder)
    std::string scene;             // start scene (default: the main menu)
    std::optional<int> level;      // written to "levelnow" before the scene starts
    std::optional<unsigned> seed;  // seeds the shared random generator
    std::string scriptPath;        // automation script
    std::string reportPath;        // JSON state report at exit ("-" for stdout)
    int readyFd = -1;              // told "first frame" once that frame is on screen
    bool autopilot = false;        // plays the maze level through the joystick and buttons
    bool campaign = false;         // with autopilot: from a fresh profile, level after level
    int campaignLevels = 0;        // the campaign stops once this many levels are won (0: all)
    bool quiet = false;            // log warnings and errors only
    bool help = false;
};

struct ParseResult {
    Options options;
    std::string error;  // empty when the command line was understood
};

ParseResult parseOptions(const std::vector<std::string>& args);
std::string usageText();
