#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "platform/store/Store.h"
#include "tests/support/RunBinary.h"
#include "vocab/SaveKeys.h"

// A short campaign: from a fresh profile it presses PLAY on the menu, wins three levels with a
// trip home to the shop between them, all through the game's buttons, and stops. Its summary
// is what the save holds, and the save is what three first wins pay: two diamonds and a heart
// each, a heart less for every retry.
TEST(Campaign, AShortCampaignEndsWithASummaryThatAgreesWithTheSave) {
    TempDir dir;
    std::string save = dir.file("save.db");
    RunResult r = runMaze({"--headless", "--autopilot", "--campaign", "--campaign-levels", "3",
                           "--seed", "2", "--save", save});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    for (const char* line : {"level 1 begins", "level 1 won", "bought before level 2: buy",
                             "level 3 won", "ends: the levels it was given are won"})
        EXPECT_NE(r.output.find(line), std::string::npos) << line << "\n" << r.output;
    std::smatch m;
    ASSERT_TRUE(
        std::regex_search(r.output, m,
                          std::regex("reached level (\\d+), (\\d+) wins, (\\d+) losses, "
                                     "\\d+ s; gold (\\d+), diamonds (\\d+), hearts (\\d+)")))
        << r.output;
    int reached = std::stoi(m[1]), wins = std::stoi(m[2]), losses = std::stoi(m[3]);
    Store s(save);
    EXPECT_EQ(reached, 4);
    EXPECT_EQ(wins, 3);
    EXPECT_EQ(s.getInt(savekey::kLvcaonhat), reached);
    EXPECT_EQ(s.getInt(savekey::kGold), std::stoi(m[4]));
    EXPECT_EQ(s.getInt(savekey::kKimcuong), std::stoi(m[5]));
    EXPECT_EQ(s.getInt(savekey::kHeart), std::stoi(m[6]));
    EXPECT_EQ(s.getInt(savekey::kKimcuong), 6);  // too few for the rifle: none spent
    EXPECT_EQ(s.getInt(savekey::kHeart), 3 + wins - losses);
    // The wins' gold went on pistol rounds or armour.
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
