#include "app/ShopPolicy.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/store/Prefs.h"
#include "tests/support/TempStore.h"
#include "vocab/SaveKeys.h"

// What the campaign buys next from a balance: rounds first, the next gun when the diamonds
// allow, then armour and speed in turn to their limits, and nothing it cannot pay for.
TEST(ShopPolicy, RoundsThenTheNextGunThenArmourAndSpeed) {
    const struct {
        const char* name;
        int gold, diamonds, pistol, rifle, armour, speed;
        bool ownsRifle;
        const char* next;  // null: nothing
    } cases[] = {
        {"low on rounds", 100, 0, 20, 0, 0, 0, false, "buyBLsungluc"},
        {"low on rounds, no gold", 10, 50, 20, 0, 0, 0, false, nullptr},
        {"the rifle", 100, 25, 500, 0, 0, 0, false, "buyGunSungAK"},
        {"rifle rounds", 100, 0, 500, 10, 0, 0, true, "buyBLAK"},
        {"armour first", 100, 0, 500, 500, 0, 0, true, "buyGiap"},
        {"then speed", 100, 0, 500, 500, 3, 2, true, "buySpeed"},
        {"armour at its limit", 100, 0, 500, 500, 11, 4, true, "buySpeed"},
        {"both at their limit", 1000, 0, 500, 500, 11, 11, true, nullptr},
        {"short of gold", 40, 10, 500, 500, 1, 1, true, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempStore save;
        Prefs::setInt(savekey::kGold, c.gold);
        Prefs::setInt(savekey::kKimcuong, c.diamonds);
        Prefs::setInt(savekey::kDansungluc, c.pistol);
        Prefs::setInt(savekey::kDanak, c.rifle);
        Prefs::setInt(savekey::kBuysungak, c.ownsRifle ? 1 : 0);
        Prefs::setInt(savekey::kLevelarmor, c.armour);
        Prefs::setInt(savekey::kLevelspeed, c.speed);
        const char* next = shoppolicy::nextPurchase();
        EXPECT_EQ(next ? std::string(next) : "nothing", c.next ? std::string(c.next) : "nothing");
    }
}
