#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/store/Store.h"
#include "tests/support/RunBinary.h"

// The real binary plays level 1 headless through the joystick and buttons. It cannot shoot,
// so a monster may stop it; the seed below is one where it gets through, and the test
// checks what a win must leave behind.
TEST(Autopilot, WinsLevelOneAndTheWinIsSaved) {
    TempDir dir;
    std::string save = dir.file("save.db"), report = dir.file("r.json");
    {
        Store s(save);
        s.setInt("heart", 3);
        s.setInt("lvcaonhat", 1);
    }
    RunResult r =
        runMaze({"--headless", "--scene", "MazeLevel", "--level", "1", "--autopilot", "--seed", "3",
                 "--frames", "5000", "--save", save, "--report", report, "--quiet"});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    std::string json = readFile(report);
    EXPECT_NE(json.find("\"PanelWin\": true"), std::string::npos) << json;
    Store s(save);
    EXPECT_EQ(s.getInt("levelnow"), 2);
    EXPECT_EQ(s.getInt("lvcaonhat"), 2);
    EXPECT_EQ(s.getInt("heart"), 4);
}
