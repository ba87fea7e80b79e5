#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/store/Store.h"
#include "tests/support/RunBinary.h"
#include "vocab/SaveKeys.h"
#include "vocab/Scenes.h"

// The real binary plays level 1 headless through the joystick and buttons, with what a first
// run gives (three hearts, 100 pistol rounds), and the test checks what a win must leave
// behind.
TEST(Autopilot, WinsLevelOneAndTheWinIsSaved) {
    TempDir dir;
    std::string save = dir.file("save.db"), report = dir.file("r.json");
    {
        Store s(save);
        s.setInt(savekey::kHeart, 3);
        s.setInt(savekey::kLvcaonhat, 1);
        s.setInt(savekey::kDansungluc, 100);
    }
    RunResult r =
        runMaze({"--headless", "--scene", scene::kMazeLevel, "--level", "1", "--autopilot",
                 "--seed", "3", "--frames", "5000", "--save", save, "--report", report});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("reached the exit"), std::string::npos) << r.output;
    std::string json = readFile(report);
    EXPECT_NE(json.find("\"PanelWin\": true"), std::string::npos) << json;
    Store s(save);
    EXPECT_EQ(s.getInt(savekey::kLevelnow), 2);
    EXPECT_EQ(s.getInt(savekey::kLvcaonhat), 2);
    EXPECT_EQ(s.getInt(savekey::kHeart), 4);
}

// The monsters are a threat: a player who presses play on level 1 and then stands still is
// hunted down and dies while the clock still has time left.
TEST(Autopilot, APlayerWhoStandsStillOnLevelOneIsHuntedDown) {
    TempDir dir;
    std::string save = dir.file("save.db"), report = dir.file("r.json");
    std::string script = dir.file("idle.txt");
    std::ofstream(script) << "frames 2\ntap clickPlayminiMap\nframes 3600\nreport " << report
                          << "\nquit\n";
    RunResult r = runMaze({"--headless", "--scene", scene::kMazeLevel, "--level", "1", "--seed",
                           "3", "--save", save, "--script", script});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    std::string json = readFile(report);
    EXPECT_NE(json.find("\"PanelLose\": true"), std::string::npos) << json;
    EXPECT_NE(json.find("\"health\": 0,"), std::string::npos) << json;
    size_t at = json.find("\"timePlay\": ");
    ASSERT_NE(at, std::string::npos) << json;
    EXPECT_GT(std::stof(json.substr(at + 12)), 5.0f) << "the clock ran out first: " << json;
}
