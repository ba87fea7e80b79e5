// The main menu and the level select on the real binary: the game opens on the menu, a
// first start initialises the profile and plays level 1, continue leads to the level select
// whose buttons play the chosen level.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/store/Store.h"
#include "tests/support/RunBinary.h"
#include "tests/support/ScriptText.h"
#include "vocab/SaveKeys.h"
#include "vocab/Scenes.h"

namespace {
using scripttext::jsonInt;
using scripttext::jsonText;
using scripttext::setInt;

// Writes the script into dir and runs the binary headless on it. No scene is passed, so the
// opening scene is the binary's own choice, which the first test checks.
RunResult runScript(const TempDir& dir, const std::string& script) {
    std::string path = dir.file("script.txt");
    // The temporary stream closes at the end of this statement, so the script is complete on disk
    // before the binary opens it.
    std::ofstream(path) << script;
    return runMaze({"--headless", "--seed", "4", "--dt", "0.02", "--script", path, "--report",
                    dir.file("report.json"), "--save", dir.file("save.db"), "--quiet"});
}

// The maze level prepares on a worker thread; the script waits for the load itself.
const std::string kUntilLoaded = "loaded\nframes 2\n";

// A plain substring match, so spacing must agree exactly and a number also matches as a prefix:
// "LevelNow": 1 would be found in "LevelNow": 10 too.
bool has(const std::string& json, const std::string& fragment) {
    return json.find(fragment) != std::string::npos;
}
}  // namespace

TEST(MenuScript, FirstStartPlaysLevelOneWithTheNewProfile) {
    TempDir dir;
    // menu.json is reported before the tap, so it holds the state of an untouched start;
    // report.json is read for the state after the level has loaded.
    RunResult r = runScript(dir, "frames 2\nreport " + dir.file("menu.json") + "\ntap choitudau\n" +
                                     kUntilLoaded + "quit\n");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    std::string menu = readFile(dir.file("menu.json"));
    EXPECT_TRUE(has(menu, jsonText("scene", scene::kMenuScreen))) << menu;
    EXPECT_TRUE(has(menu, "\"store\": {}")) << "a new installation holds no keys\n" << menu;
    std::string report = readFile(dir.file("report.json"));
    EXPECT_TRUE(has(report, jsonText("scene", scene::kMazeLevel))) << report;
    EXPECT_TRUE(has(report, "\"LevelNow\": 1")) << report;
    for (const std::string& kv : {jsonInt(savekey::kLevelnow, 1), jsonInt(savekey::kHeart, 3),
                                  jsonInt(savekey::kGold, 100), jsonInt(savekey::kDansungluc, 100),
                                  jsonInt(savekey::kLandau, 1), jsonInt(savekey::kUsemap, 1)}) {
        EXPECT_TRUE(has(report, kv)) << kv << "\n" << report;
    }
}

TEST(MenuScript, ContinueOpensTheLevelSelectWhoseButtonPlaysThatLevel) {
    TempDir dir;
    // The raw string's line breaks separate the script's commands, so the break before each
    // closing parenthesis matters as much as the visible text.
    RunResult r = runScript(dir, setInt(savekey::kLandau, 1) + setInt(savekey::kHeart, 2) +
                                     setInt(savekey::kLvcaonhat, 5) +
                                     setInt(savekey::kLevelnow, 5) + R"(frames 2
tap choitiep
frames 3
report )" + dir.file("select.json") + R"(
tap clickButton 3
)" + kUntilLoaded + "quit\n");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    std::string select = readFile(dir.file("select.json"));
    EXPECT_TRUE(has(select, jsonText("scene", scene::kSelectLevel))) << select;
    // Both saved level keys are 5, and five buttons are expected.
    EXPECT_TRUE(has(select, "\"buttons\": 5")) << select;
    std::string report = readFile(dir.file("report.json"));
    EXPECT_TRUE(has(report, jsonText("scene", scene::kMazeLevel))) << report;
    EXPECT_TRUE(has(report, "\"LevelNow\": 3")) << report;
    // The store is opened after the process has ended. Choosing level 3 moves the current level
    // from 5 to 3, while the other level key stays at 5 and the hearts stay at 2.
    Store s(dir.file("save.db"));
    EXPECT_EQ(s.getInt(savekey::kLevelnow), 3);
    EXPECT_EQ(s.getInt(savekey::kLvcaonhat), 5);
    EXPECT_EQ(s.getInt(savekey::kHeart), 2);
}
