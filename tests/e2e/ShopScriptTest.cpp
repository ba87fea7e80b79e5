#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/store/Store.h"
#include "tests/support/RunBinary.h"
#include "tests/support/ScriptText.h"
#include "vocab/SaveKeys.h"
#include "vocab/Scenes.h"

namespace {
using scripttext::jsonInt;
using scripttext::setInt;

RunResult runLevelScript(const TempDir& dir, const std::string& script,
                         const std::string& dt = "0.02") {
    std::string path = dir.file("script.txt");
    std::ofstream(path) << script;
    return runMaze({"--headless", "--scene", scene::kMazeLevel, "--level", "1", "--seed", "4",
                    "--dt", dt, "--script", path, "--report", dir.file("report.json"), "--save",
                    dir.file("save.db"), "--quiet"});
}
}  // namespace

// Inside a level the shop button pauses the game; purchases go straight into the saved keys;
// a refused one changes nothing; closing resumes time.
TEST(ShopScript, BuysInsideALevelAndSavesTheKeys) {
    TempDir dir;
    RunResult r = runLevelScript(dir, setInt(savekey::kGold, 500) + setInt(savekey::kKimcuong, 25) +
                                          setInt(savekey::kDansungluc, 100) +
                                          setInt(savekey::kHeart, 3) + R"(frames 3
tap clickPlayminiMap
frames 5
tap clickShopping
report )" + dir.file("paused.json") + R"(
tap buyBLsungluc
tap buyGunSungAK
tap buyHeart
tap upLevelGunSungluc
tap buyGunsungLaser
tap tatShopping
frames 3
quit
)");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(readFile(dir.file("paused.json")).find("\"timeScale\": 0"), std::string::npos);
    std::string report = readFile(dir.file("report.json"));
    EXPECT_NE(report.find("\"timeScale\": 1"), std::string::npos) << report;
    Store s(dir.file("save.db"));
    EXPECT_EQ(s.getInt(savekey::kGold), 500 - 30 - 50 - 40);
    EXPECT_EQ(s.getInt(savekey::kKimcuong), 5);  // the laser's 40 were refused
    EXPECT_EQ(s.getInt(savekey::kBuysungak), 1);
    EXPECT_EQ(s.getInt(savekey::kDanak), 50);
    EXPECT_EQ(s.getInt(savekey::kBuysunglaser), 0);
    EXPECT_EQ(s.getInt(savekey::kDansungluc), 200);
    EXPECT_EQ(s.getInt(savekey::kHeart), 4);
    EXPECT_EQ(s.getInt(savekey::kLevelsungluc), 1);
}

// A lost level (the clock runs out at a coarse frame time) retried with a heart reloads
// the level; with none the retry shows the heart offer instead, and a heart bought for 50
// gold makes the next retry work.
TEST(ShopScript, LoseAndRetryWithAndWithoutHearts) {
    TempDir dir;
    RunResult r =
        runLevelScript(dir,
                       setInt(savekey::kHeart, 1) + setInt(savekey::kGold, 60) + R"(frames 3
tap clickPlayminiMap
frames 200
report )" + dir.file("lost.json") +
                           R"(
tap clickLose
frames 20
report )" + dir.file("retried.json") +
                           R"(
tap clickPlayminiMap
frames 200
tap clickLose
frames 5
report )" + dir.file("refused.json") +
                           R"(
tap ShowGetHeart
tap clickLose
frames 20
quit
)",
                       "0.3");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    std::string lost = readFile(dir.file("lost.json"));
    EXPECT_NE(lost.find("\"PanelLose\": true"), std::string::npos) << lost;
    std::string retried = readFile(dir.file("retried.json"));
    EXPECT_NE(retried.find("\"PanelLose\": false"), std::string::npos) << retried;
    EXPECT_NE(retried.find(jsonInt(savekey::kHeart, 0)), std::string::npos) << retried;
    std::string refused = readFile(dir.file("refused.json"));
    EXPECT_NE(refused.find("\"PanelLose\": true"), std::string::npos) << "no heart: no reload\n"
                                                                      << refused;
    EXPECT_NE(refused.find(jsonInt(savekey::kHeart, 0)), std::string::npos) << refused;
    std::string last = readFile(dir.file("report.json"));
    EXPECT_NE(last.find("\"PanelLose\": false"), std::string::npos) << last;
    Store s(dir.file("save.db"));
    EXPECT_EQ(s.getInt(savekey::kHeart), 0);  // bought one, spent it on the retry
    EXPECT_EQ(s.getInt(savekey::kGold), 10);
    EXPECT_EQ(s.getInt(savekey::kLevelnow), 1);
}
