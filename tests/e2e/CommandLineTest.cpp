/*
 * Runs the real binary with different command lines and judges it from outside: by exit status, by
 * its output, by the save file it leaves and by what it writes to an inherited pipe. Every run
 * gets a save path inside the test's own temporary folder, so no test touches a player's profile
 * or another test's save. Status 0 means the run completed, 2 that its options, script or report
 * path were refused.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "platform/store/Store.h"
#include "tests/support/RunBinary.h"
#include "vocab/SaveKeys.h"

TEST(CommandLine, HeadlessRunOfAFewFramesExitsCleanly) {
    TempDir dir;
    RunResult r = runMaze({"--headless", "--frames", "3", "--save", dir.file("save.db")});
    EXPECT_EQ(r.exitCode, 0) << r.output;
}

TEST(CommandLine, BadOptionsStopWithAMessageAndStatus2) {
    TempDir dir;
    const std::string shot = dir.file("shot.txt");
    // The screenshot command sits on the script's second line, which is why the headless case
    // below expects ":2:" after the path.
    std::ofstream(shot) << "frames 2\nscreenshot " << dir.file("shot.png") << "\nquit\n";
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    const Case cases[] = {
        {{"--frames", "many"}, "--frames needs a frame count"},
        {{"--size", "12"}, "--size needs WIDTHxHEIGHT"},
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"--campaign"}, "--campaign goes with --autopilot"},
        {{"--autopilot", "--campaign", "--level", "3"}, "--campaign starts at the main menu"},
        {{"--campaign-levels", "3"}, "--campaign-levels goes with --campaign"},
        {{"--autopilot", "--campaign", "--campaign-levels", "0"}, "--campaign-levels needs"},
        {{"--level"}, "--level needs"},
        {{"--ready-fd", "-1"}, "--ready-fd needs an open file descriptor"},
        {{"--headless", "--scene", "Nowhere"}, "no scene named \"Nowhere\""},
        // Script and report errors, as a run would meet them.
        {{"--headless", "--script", dir.path().string()},
         dir.path().string() + ": cannot read the script: it is a folder"},
        {{"--headless", "--script", shot},
         shot + ":2: screenshots need the renderer (not running headless)"},
        {{"--headless", "--frames", "2", "--report", dir.file("missing/report.json")},
         "cannot write the report to '" + dir.file("missing/report.json") + "'"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = c.args;
        // Appended last, so a case that ends in a bare option, such as "--level", finds "--save"
        // where its value should be.
        args.insert(args.end(), {"--save", dir.file("save.db")});
        RunResult r = runMaze(args);
        EXPECT_EQ(r.exitCode, 2) << c.args[0];
        EXPECT_NE(r.output.find(c.message), std::string::npos) << r.output;
    }
}

TEST(CommandLine, LevelOptionIsSavedBeforeTheSceneStarts) {
    TempDir dir;
    RunResult r =
        runMaze({"--headless", "--frames", "1", "--level", "7", "--save", dir.file("save.db")});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    Store store(dir.file("save.db"));
    EXPECT_EQ(store.getInt(savekey::kLevelnow), 7);
}

// Whoever started the game hears "first frame" once, headless or drawn; a reader that has
// gone away does not stop the game.
TEST(CommandLine, ReadyFdIsToldOnceWhenTheFirstFrameIsOut) {
    TempDir dir;
    struct Case {
        std::vector<std::string> args;
        std::string env;
        bool readerGone;
    };
    const Case cases[] = {
        {{"--headless", "--frames", "3"}, "", false},
        {{"--frames", "3"}, "SDL_VIDEODRIVER=offscreen", false},
        {{"--frames", "3"}, "SDL_VIDEODRIVER=offscreen", true},
    };
    for (const auto& c : cases) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        // Closed before the game starts, so no process holds the read end and the game's write to
        // the pipe fails.
        if (c.readerGone) close(fds[0]);
        std::vector<std::string> args = c.args;
        // The number means the same descriptor in the game because pipe() leaves its ends open
        // across exec.
        args.insert(args.end(),
                    {"--ready-fd", std::to_string(fds[1]), "--save", dir.file("save.db")});
        RunResult r = runMaze(args, c.env);
        // The test's own write end must go before the read loop: while it is open, read() would
        // block instead of reporting end of file.
        close(fds[1]);
        EXPECT_EQ(r.exitCode, 0) << r.output;
        if (c.readerGone) continue;
        std::string heard;
        char buf[64];
        for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) heard.append(buf, buf + n);
        close(fds[0]);
        // Compares everything read up to end of file, so a second message would fail as surely as
        // none.
        EXPECT_EQ(heard, "first frame\n") << c.env;
    }
}
