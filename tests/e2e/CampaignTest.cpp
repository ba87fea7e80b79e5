#include <gtest/gtest.h>

#include <cstdio>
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
    size_t at = r.output.find("reached level");
    ASSERT_NE(at, std::string::npos) << r.output;
    int reached = 0, wins = 0, losses = 0, seconds = 0, gold = 0, diamonds = 0, hearts = 0;
    ASSERT_EQ(std::sscanf(r.output.c_str() + at,
                          "reached level %d, %d wins, %d losses, %d s; gold %d, diamonds %d, "
                          "hearts %d",
                          &reached, &wins, &losses, &seconds, &gold, &diamonds, &hearts),
              7)
        << r.output.substr(at);
    Store s(save);
    EXPECT_EQ(reached, 4);
    EXPECT_EQ(wins, 3);
    EXPECT_EQ(s.getInt(savekey::kLvcaonhat), reached);
    EXPECT_EQ(s.getInt(savekey::kGold), gold);
    EXPECT_EQ(s.getInt(savekey::kKimcuong), diamonds);
    EXPECT_EQ(s.getInt(savekey::kHeart), hearts);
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
