#include <gtest/gtest.h>

#include "platform/store/Store.h"
#include "tests/support/RunBinary.h"
#include "vocab/SaveKeys.h"

// A short run of the campaign: from a fresh profile it presses PLAY on the menu, wins level 1,
// goes home to shop, and starts level 2, all through the game's buttons.
TEST(Campaign, PlaysFromTheMenuShopsAndGoesOn) {
    TempDir dir;
    std::string save = dir.file("save.db");
    RunResult r = runMaze({"--headless", "--autopilot", "--campaign", "--seed", "2", "--frames",
                           "4000", "--save", save});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    for (const char* line : {"level 1 begins", "level 1 won", "level 2 begins", "reached level"})
        EXPECT_NE(r.output.find(line), std::string::npos) << line << "\n" << r.output;
    Store s(save);
    EXPECT_EQ(s.getInt(savekey::kLandau), 1);
    EXPECT_GE(s.getInt(savekey::kLvcaonhat), 2);
    // The first win's gold went on pistol rounds or armour.
    EXPECT_GT(s.getInt(savekey::kDansungluc) + s.getInt(savekey::kLevelarmor), 100);
}

// It starts from a fresh profile only, so what it reports is a new player's campaign.
TEST(Campaign, RefusesAProfileThatHasPlayed) {
    TempDir dir;
    std::string save = dir.file("save.db");
    {
        Store s(save);
        s.setInt(savekey::kLandau, 1);
    }
    RunResult r = runMaze({"--headless", "--autopilot", "--campaign", "--save", save});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.output.find("fresh profile"), std::string::npos) << r.output;
}
