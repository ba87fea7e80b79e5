#include <gtest/gtest.h>

#include "platform/store/Store.h"
#include "tests/support/RunBinary.h"
#include "vocab/SaveKeys.h"

TEST(CommandLine, HeadlessRunOfAFewFramesExitsCleanly) {
    TempDir dir;
    RunResult r = runMaze({"--headless", "--frames", "3", "--save", dir.file("save.db")});
    EXPECT_EQ(r.exitCode, 0) << r.output;
}

TEST(CommandLine, BadOptionsStopWithAMessageAndStatus2) {
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    const Case cases[] = {
        {{"--frames", "many"}, "--frames needs a frame count"},
        {{"--size", "12"}, "--size needs WIDTHxHEIGHT"},
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"--level"}, "--level needs"},
        {{"--headless", "--scene", "Nowhere"}, "no scene named \"Nowhere\""},
    };
    TempDir dir;
    for (const auto& c : cases) {
        std::vector<std::string> args = c.args;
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
