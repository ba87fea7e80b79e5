/*
 * Runs the shop's purchase operations and its label refresh in a small test world, then checks the
 * saved keys, the labels and the refusal messages. Shop gives a test its own store and a panel
 * whose ShoppingMNG has its references wired to fresh labels and objects. A test seeds Prefs, runs
 * a frame where start-up or the refresh matters, calls operations directly on the component, and
 * reads Prefs and the labels back. Test and shop exchange balances and levels through Prefs alone,
 * so a Shop has to exist before keys are seeded.
 */
#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <string>
#include <variant>

#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Label.h"
#include "progress/ShoppingMNG.h"
#include "tests/support/TempStore.h"
#include "tests/support/TestWorld.h"
#include "vocab/SaveKeys.h"
#include "vocab/ShopPrices.h"

namespace {
using Value = std::variant<int, float>;
using Keys = std::map<std::string, Value>;

// The expected texts are compared with the whole label, punctuation included: the gold message
// ends in a full stop, the other two do not. A change of wording in the shop has to be made here
// too.
const char* const kMoreGold = "You need more gold.";
const char* const kMoreDiamonds = "You need more diamonds";
const char* const kMaxLevel = "Your Item is Max Level";

// The shop on its panel with every label it writes.
struct Shop {
    // Declared first so that the store is in place before the world is built and outlives it,
    // since members are destroyed in reverse order.
    TempStore save;
    std::unique_ptr<TestWorld> world;
    // The plain pointers here and in the containers below do not own anything. The scene builder
    // fills them while the world is constructed, and they are valid as long as that world lives.
    ShoppingMNG* shop = nullptr;
    GameObject* panel = nullptr;
    // Keyed by the short names given in the constructor, not by the field names of ShoppingMNG.
    std::map<std::string, Label*> labels;
    std::vector<GameObject*> objs;

    // The world is made in the constructor body because the builder writes to panel, labels and
    // objs, which are declared after it. In a member initialiser it would fill them before they
    // were constructed, and their own initialisers would then run over the result.
    Shop() {
        world = std::make_unique<TestWorld>([this](Scene& s) {
            panel = &s.createObject("Shop");
            shop = &panel->addComponent<ShoppingMNG>();
            // Paired by position with names below: entry 9 is the error label in both, entry 10
            // damageSL. A new label needs an entry at the same place in both arrays and a higher
            // loop bound, otherwise texts are looked up under the wrong name or the label stays
            // unwired.
            Ref<Label>* refs[] = {
                &shop->kimcuongText, &shop->goldText,        &shop->heartText,
                &shop->mapText,      &shop->pinText,         &shop->blsunglucText,
                &shop->blsungakText, &shop->blsunglaserText, &shop->blsungrocketText,
                &shop->error,        &shop->damageSL,        &shop->damageAK,
                &shop->damageLaser};
            const char* names[] = {"kimcuong", "gold",     "heart",      "map",    "pin",
                                   "sungluc",  "sungak",   "sunglaser",  "rocket", "error",
                                   "damageSL", "damageAK", "damageLaser"};
            for (int i = 0; i < 13; ++i) {
                Label& l = s.createObject(names[i], &panel->transform()).addComponent<Label>();
                *refs[i] = Ref<Label>(l);
                labels[names[i]] = &l;
            }
            // Three pairs in a row, obj1 with obj2, obj3 with obj4, obj5 with obj6. The refresh
            // test relies on this order when it turns the active states into a string.
            Ref<GameObject>* switches[] = {&shop->obj1, &shop->obj2, &shop->obj3,
                                           &shop->obj4, &shop->obj5, &shop->obj6};
            for (int i = 0; i < 6; ++i) {
                objs.push_back(&s.createObject("obj" + std::to_string(i + 1), &panel->transform()));
                *switches[i] = Ref<GameObject>(objs.back());
            }
        });
    }
    // Uses at(), so a misspelt name throws instead of quietly adding a null label to the map and
    // dereferencing it.
    std::string text(const std::string& name) { return labels.at(name)->text; }
};

// Stores each entry under the type its variant holds, so the literal in a table decides the call:
// 200.0f goes through setFloat, 200 through setInt. A key has to be written with the type the shop
// reads it by.
void write(const Keys& keys) {
    for (const auto& [k, v] : keys) {
        if (std::holds_alternative<int>(v)) {
            Prefs::setInt(k, std::get<int>(v));
        } else {
            Prefs::setFloat(k, std::get<float>(v));
        }
    }
}

// Reads each key back by the type of its expected value. The tables also list keys they never
// seeded, which are expected to read as zero, as gold does after a refused buyGold120.
void expectKeys(const Keys& keys, const std::string& context) {
    for (const auto& [k, v] : keys) {
        if (std::holds_alternative<int>(v)) {
            EXPECT_EQ(Prefs::getInt(k), std::get<int>(v)) << context << ": " << k;
        } else {
            // The tolerance absorbs float rounding, as in 2.0 + 0.2 against 2.2, while staying far
            // below the smallest step sold.
            EXPECT_NEAR(Prefs::getFloat(k), std::get<float>(v), 1e-4f) << context << ": " << k;
        }
    }
}

// One purchase attempt: seed before, call operation, compare with after and message. An empty
// message means the purchase is expected to go through.
struct Case {
    const char* name;
    // A pointer to member, so that one loop can call any operation in the table on the Shop it has
    // just built.
    void (ShoppingMNG::*operation)();
    Keys before;
    Keys after;  // checked afterwards, those that must not move included
    const char* message;
};

// Every operation at the edge of its price or limit: a balance equal to the price is enough,
// one short is refused; a level equal to its limit allows one more step, above it the
// max-level message wins even without gold.
const Case kCases[] = {
    {"buyGold50",
     &ShoppingMNG::buyGold50,
     {{savekey::kKimcuong, 5}, {savekey::kGold, 1}},
     {{savekey::kKimcuong, 0}, {savekey::kGold, 51}},
     ""},
    {"buyGold50 short",
     &ShoppingMNG::buyGold50,
     {{savekey::kKimcuong, 4}, {savekey::kGold, 1}},
     {{savekey::kKimcuong, 4}, {savekey::kGold, 1}},
     kMoreDiamonds},
    {"buyGold120",
     &ShoppingMNG::buyGold120,
     {{savekey::kKimcuong, 10}},
     {{savekey::kKimcuong, 0}, {savekey::kGold, 120}},
     ""},
    {"buyGold120 short",
     &ShoppingMNG::buyGold120,
     {{savekey::kKimcuong, 9}},
     {{savekey::kKimcuong, 9}, {savekey::kGold, 0}},
     kMoreDiamonds},
    {"buyGold200",
     &ShoppingMNG::buyGold200,
     {{savekey::kKimcuong, 16}},
     {{savekey::kKimcuong, 1}, {savekey::kGold, 200}},
     ""},
    {"buyGold200 short",
     &ShoppingMNG::buyGold200,
     {{savekey::kKimcuong, 14}},
     {{savekey::kKimcuong, 14}, {savekey::kGold, 0}},
     kMoreDiamonds},
    {"buyGunSungAK",
     &ShoppingMNG::buyGunSungAK,
     {{savekey::kKimcuong, 20}, {savekey::kDanak, 7}},
     {{savekey::kKimcuong, 0}, {savekey::kBuysungak, 1}, {savekey::kDanak, 50}},
     ""},
    {"buyGunSungAK again",
     &ShoppingMNG::buyGunSungAK,
     {{savekey::kKimcuong, 45}, {savekey::kBuysungak, 1}, {savekey::kDanak, 300}},
     {{savekey::kKimcuong, 25}, {savekey::kBuysungak, 1}, {savekey::kDanak, 50}},
     ""},
    {"buyGunSungAK short",
     &ShoppingMNG::buyGunSungAK,
     {{savekey::kKimcuong, 19}},
     {{savekey::kKimcuong, 19}, {savekey::kBuysungak, 0}, {savekey::kDanak, 0}},
     kMoreDiamonds},
    {"buyGunsungLaser",
     &ShoppingMNG::buyGunsungLaser,
     {{savekey::kKimcuong, 40}, {savekey::kDanlaser, 3.5f}},
     {{savekey::kKimcuong, 0}, {savekey::kBuysunglaser, 1}, {savekey::kDanlaser, 10.0f}},
     ""},
    {"buyGunsungLaser short",
     &ShoppingMNG::buyGunsungLaser,
     {{savekey::kKimcuong, 39}},
     {{savekey::kKimcuong, 39}, {savekey::kBuysunglaser, 0}},
     kMoreDiamonds},
    {"buyGunsungBapchuoi",
     &ShoppingMNG::buyGunsungBapchuoi,
     {{savekey::kKimcuong, 60}, {savekey::kDanbapchuoi, 9}},
     {{savekey::kKimcuong, 0}, {savekey::kBuysungrocket, 1}, {savekey::kDanbapchuoi, 2}},
     ""},
    {"buyGunsungBapchuoi short",
     &ShoppingMNG::buyGunsungBapchuoi,
     {{savekey::kKimcuong, 59}},
     {{savekey::kKimcuong, 59}, {savekey::kBuysungrocket, 0}},
     kMoreDiamonds},
    {"buyBLsungluc",
     &ShoppingMNG::buyBLsungluc,
     {{savekey::kGold, 30}, {savekey::kDansungluc, 5}},
     {{savekey::kGold, 0}, {savekey::kDansungluc, 105}},
     ""},
    {"buyBLsungluc short",
     &ShoppingMNG::buyBLsungluc,
     {{savekey::kGold, 29}, {savekey::kDansungluc, 5}},
     {{savekey::kGold, 29}, {savekey::kDansungluc, 5}},
     kMoreGold},
    {"buyBLAK",
     &ShoppingMNG::buyBLAK,
     {{savekey::kGold, 60}},
     {{savekey::kGold, 0}, {savekey::kDanak, 100}},
     ""},
    {"buyBLAK short",
     &ShoppingMNG::buyBLAK,
     {{savekey::kGold, 59}},
     {{savekey::kGold, 59}, {savekey::kDanak, 0}},
     kMoreGold},
    {"buyBLLaser",
     &ShoppingMNG::buyBLLaser,
     {{savekey::kGold, 150}, {savekey::kDanlaser, 0.5f}},
     {{savekey::kGold, 0}, {savekey::kDanlaser, 20.5f}},
     ""},
    {"buyBLLaser short",
     &ShoppingMNG::buyBLLaser,
     {{savekey::kGold, 149}},
     {{savekey::kGold, 149}, {savekey::kDanlaser, 0.0f}},
     kMoreGold},
    {"buyBLBapchuoi",
     &ShoppingMNG::buyBLBapchuoi,
     {{savekey::kGold, 200}, {savekey::kDanbapchuoi, 2}},
     {{savekey::kGold, 0}, {savekey::kDanbapchuoi, 3}},
     ""},
    {"buyBLBapchuoi short",
     &ShoppingMNG::buyBLBapchuoi,
     {{savekey::kGold, 199}},
     {{savekey::kGold, 199}, {savekey::kDanbapchuoi, 0}},
     kMoreGold},
    {"upLevelGunSungluc at 10",
     &ShoppingMNG::upLevelGunSungluc,
     {{savekey::kGold, 40}, {savekey::kLevelsungluc, 10}},
     {{savekey::kGold, 0}, {savekey::kLevelsungluc, 11}},
     ""},
    {"upLevelGunSungluc at 11",
     &ShoppingMNG::upLevelGunSungluc,
     {{savekey::kGold, 500}, {savekey::kLevelsungluc, 11}},
     {{savekey::kGold, 500}, {savekey::kLevelsungluc, 11}},
     kMaxLevel},
    {"upLevelGunSungluc short",
     &ShoppingMNG::upLevelGunSungluc,
     {{savekey::kGold, 39}, {savekey::kLevelsungluc, 3}},
     {{savekey::kGold, 39}, {savekey::kLevelsungluc, 3}},
     kMoreGold},
    {"upLevelGunAK at 15",
     &ShoppingMNG::upLevelGunAK,
     {{savekey::kGold, 100}, {savekey::kLevelsungak, 15}},
     {{savekey::kGold, 0}, {savekey::kLevelsungak, 16}},
     ""},
    {"upLevelGunAK at 16 without gold",
     &ShoppingMNG::upLevelGunAK,
     {{savekey::kGold, 0}, {savekey::kLevelsungak, 16}},
     {{savekey::kGold, 0}, {savekey::kLevelsungak, 16}},
     kMaxLevel},
    {"upLevelGunAK short",
     &ShoppingMNG::upLevelGunAK,
     {{savekey::kGold, 99}},
     {{savekey::kGold, 99}, {savekey::kLevelsungak, 0}},
     kMoreGold},
    {"upLevelGunLaser at 15",
     &ShoppingMNG::upLevelGunLaser,
     {{savekey::kGold, 150}, {savekey::kLevelsunglaser, 15}},
     {{savekey::kGold, 0}, {savekey::kLevelsunglaser, 16}},
     ""},
    {"upLevelGunLaser at 16",
     &ShoppingMNG::upLevelGunLaser,
     {{savekey::kGold, 150}, {savekey::kLevelsunglaser, 16}},
     {{savekey::kGold, 150}, {savekey::kLevelsunglaser, 16}},
     kMaxLevel},
    {"upLevelGunLaser short",
     &ShoppingMNG::upLevelGunLaser,
     {{savekey::kGold, 149}},
     {{savekey::kGold, 149}, {savekey::kLevelsunglaser, 0}},
     kMoreGold},
    {"buyGiap at 10",
     &ShoppingMNG::buyGiap,
     {{savekey::kGold, 50}, {savekey::kLevelarmor, 10}, {savekey::kMauhero, 200.0f}},
     {{savekey::kGold, 0}, {savekey::kLevelarmor, 11}, {savekey::kMauhero, 220.0f}},
     ""},
    {"buyGiap at 11",
     &ShoppingMNG::buyGiap,
     {{savekey::kGold, 50}, {savekey::kLevelarmor, 11}, {savekey::kMauhero, 220.0f}},
     {{savekey::kGold, 50}, {savekey::kLevelarmor, 11}, {savekey::kMauhero, 220.0f}},
     kMaxLevel},
    {"buyGiap short",
     &ShoppingMNG::buyGiap,
     {{savekey::kGold, 49}},
     {{savekey::kGold, 49}, {savekey::kLevelarmor, 0}, {savekey::kMauhero, 0.0f}},
     kMoreGold},
    {"buySpeed at 10",
     &ShoppingMNG::buySpeed,
     {{savekey::kGold, 50}, {savekey::kLevelspeed, 10}, {savekey::kMinspeed, 2.0f}},
     {{savekey::kGold, 0}, {savekey::kLevelspeed, 11}, {savekey::kMinspeed, 2.2f}},
     ""},
    {"buySpeed at 11",
     &ShoppingMNG::buySpeed,
     {{savekey::kGold, 50}, {savekey::kLevelspeed, 11}},
     {{savekey::kGold, 50}, {savekey::kLevelspeed, 11}, {savekey::kMinspeed, 0.0f}},
     kMaxLevel},
    {"buySpeed short",
     &ShoppingMNG::buySpeed,
     {{savekey::kGold, 49}},
     {{savekey::kGold, 49}, {savekey::kLevelspeed, 0}},
     kMoreGold},
    {"buyMap",
     &ShoppingMNG::buyMap,
     {{savekey::kGold, 30}, {savekey::kUsemap, 1}},
     {{savekey::kGold, 0}, {savekey::kUsemap, 2}},
     ""},
    {"buyMap short",
     &ShoppingMNG::buyMap,
     {{savekey::kGold, 29}},
     {{savekey::kGold, 29}, {savekey::kUsemap, 0}},
     kMoreGold},
    {"buyPin",
     &ShoppingMNG::buyPin,
     {{savekey::kGold, 20}, {savekey::kUsedenpin, 0.5f}},
     {{savekey::kGold, 0}, {savekey::kUsedenpin, 10.5f}},
     ""},
    {"buyPin short",
     &ShoppingMNG::buyPin,
     {{savekey::kGold, 19}},
     {{savekey::kGold, 19}, {savekey::kUsedenpin, 0.0f}},
     kMoreGold},
    {"buyHeart",
     &ShoppingMNG::buyHeart,
     {{savekey::kGold, 50}, {savekey::kHeart, 2}},
     {{savekey::kGold, 0}, {savekey::kHeart, 3}},
     ""},
    {"buyHeart short",
     &ShoppingMNG::buyHeart,
     {{savekey::kGold, 49}, {savekey::kHeart, 2}},
     {{savekey::kGold, 49}, {savekey::kHeart, 2}},
     kMoreGold},
};
}  // namespace

TEST(ShoppingMNG, EveryOperationPaysItsPriceWithinItsLimitOrSaysWhy) {
    for (const Case& c : kCases) {
        // A fresh Shop per case, because a refusal message stays on the label and the cases count
        // on unseeded keys being zero.
        Shop s;
        write(c.before);
        // The frame lets the component start before the purchase. Starting clears the error label,
        // so a frame run for the first time after the call could wipe the message under test.
        s.world->frames(1);
        (s.shop->*c.operation)();
        expectKeys(c.after, c.name);
        // Read with no further frame, so the operation itself has to write the message instead of
        // leaving it to the refresh. The comparison is by content, since text() returns a
        // std::string.
        EXPECT_EQ(s.text("error"), c.message) << c.name;
    }
}

// Both upgrades start at level 0 and still sell at level 10, which makes eleven sales each, from 0
// to 11. The twelfth round finds level 11 and has to be refused without taking gold.
TEST(ShoppingMNG, ArmourAndSpeedSellElevenTimes) {
    Shop s;
    Prefs::setInt(savekey::kGold, 10000);
    for (int i = 0; i < 12; ++i) {
        s.shop->buyGiap();
        s.shop->buySpeed();
    }
    EXPECT_EQ(Prefs::getInt(savekey::kLevelarmor), 11);
    // Eleven steps of 20 from zero. These sums are exact in float, whereas the speed adds 0.2
    // eleven times and gathers rounding error, hence the wider tolerance there.
    EXPECT_FLOAT_EQ(Prefs::getFloat(savekey::kMauhero), 220.0f);
    EXPECT_EQ(Prefs::getInt(savekey::kLevelspeed), 11);
    EXPECT_NEAR(Prefs::getFloat(savekey::kMinspeed), 2.2f, 1e-4f);
    // Two upgrades sold eleven times at 50 gold cost 1100, leaving 8900. A charge for the refused
    // twelfth round would show up here.
    EXPECT_EQ(Prefs::getInt(savekey::kGold), 10000 - 22 * 50);
    EXPECT_EQ(s.text("error"), kMaxLevel);
}

// A refusal stays through later purchases until the shop closes; closing resumes time and
// hides the panel; a fresh start clears an old message.
TEST(ShoppingMNG, MessageStaysUntilCloseWhichResumesTimeAndHides) {
    Shop s;
    // Written before the first frame, so the text is already there when the component starts.
    s.labels.at("error")->setText("left over");
    s.world->frames(1);
    EXPECT_EQ(s.text("error"), "");
    s.shop->buyHeart();
    EXPECT_EQ(s.text("error"), kMoreGold);
    // Enough for a heart at 50, so the second attempt succeeds. The heart count of 1 proves the
    // sale, which makes the old message on the label a leftover and not a second refusal.
    Prefs::setInt(savekey::kGold, 100);
    s.shop->buyHeart();
    EXPECT_EQ(Prefs::getInt(savekey::kHeart), 1);
    EXPECT_EQ(s.text("error"), kMoreGold);

    // Stops time first, so that the scale of 1 checked below can be credited to tatShopping.
    Time::setTimeScale(0.0f);
    s.shop->tatShopping();
    EXPECT_EQ(s.text("error"), "");
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FALSE(s.panel->activeSelf());
}

// The refresh writes every label from the keys in its format, the pistol's damage as the
// pistol deals it, and switches the ownership pairs; it runs while time stands still.
TEST(ShoppingMNG, RefreshShowsTheKeysEveryFrameEvenPaused) {
    Shop s;
    // The keys for owning the rifle and the launcher are left out on purpose, so that the refresh
    // meets both states of ownership.
    write({{savekey::kKimcuong, 12},
           {savekey::kGold, 345},
           {savekey::kHeart, 4},
           {savekey::kUsemap, 2},
           {savekey::kUsedenpin, 9.5f},
           {savekey::kDansungluc, 77},
           {savekey::kDanak, 50},
           {savekey::kDanlaser, 10.4f},
           {savekey::kDanbapchuoi, 2},
           {savekey::kLevelsungluc, 3},
           {savekey::kLevelsungak, 2},
           {savekey::kLevelsunglaser, 1},
           {savekey::kBuysunglaser, 1}});
    Time::setTimeScale(0.0f);
    s.world->frames(1);
    // 9.5 shows as 10 and 10.4 as 10, so floats are rounded to whole numbers, not cut off. The
    // damages fit 10 + 3 × level for the pistol (level 3 gives 19) and 20 + 5 × level for the
    // rifle and the laser (level 2 gives 30, level 1 gives 25).
    const std::map<std::string, std::string> expected = {
        {"kimcuong", "12"}, {"gold", "345"},    {"heart", "4"},     {"map", "2"},
        {"pin", "10"},      {"sungluc", "77"},  {"sungak", "50"},   {"sunglaser", "10"},
        {"rocket", "2"},    {"damageSL", "19"}, {"damageAK", "30"}, {"damageLaser", "25"}};
    for (const auto& [label, text] : expected) EXPECT_EQ(s.text(label), text) << label;
    std::string shown;
    // One digit per object, obj1 first. In a pair the first object is on while the gun is not
    // owned and the second once it is, so the string reads as 10, 01, 10.
    for (GameObject* o : s.objs) shown += o->activeSelf() ? '1' : '0';
    EXPECT_EQ(shown, "100110");  // rifle not owned, laser owned, launcher not owned

    // Changed behind the shop's back, with no purchase: the next frame has to pick the values up
    // from the keys, still with time stopped.
    Prefs::setInt(savekey::kGold, 5);
    Prefs::setInt(savekey::kBuysungak, 1);
    s.world->frames(1);
    EXPECT_EQ(s.text("gold"), "5");
    EXPECT_FALSE(s.objs[0]->activeSelf());
    EXPECT_TRUE(s.objs[1]->activeSelf());
    // The time scale is set through a static call and is not part of this Shop, so it is put back
    // for whatever runs next.
    Time::setTimeScale(1.0f);
}

// No saved value makes a purchase or a label undefined: at the 32-bit limit a purchase stops
// there, a float stays finite, and the damage labels stay within 0 .. the limit.
TEST(ShoppingMNG, ExtremeSavedValuesStopAtTheLimits) {
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr float kFloatMax = std::numeric_limits<float>::max();
    // Maps the operation name in an offer to the method that carries it out. An offer added to
    // offer::kAll needs an entry here, or at() below throws and the test fails.
    const std::map<std::string, void (ShoppingMNG::*)()> operations = {
        {"buyGold50", &ShoppingMNG::buyGold50},
        {"buyGold120", &ShoppingMNG::buyGold120},
        {"buyGold200", &ShoppingMNG::buyGold200},
        {"buyGunSungAK", &ShoppingMNG::buyGunSungAK},
        {"buyGunsungLaser", &ShoppingMNG::buyGunsungLaser},
        {"buyGunsungBapchuoi", &ShoppingMNG::buyGunsungBapchuoi},
        {"buyBLsungluc", &ShoppingMNG::buyBLsungluc},
        {"buyBLAK", &ShoppingMNG::buyBLAK},
        {"buyBLLaser", &ShoppingMNG::buyBLLaser},
        {"buyBLBapchuoi", &ShoppingMNG::buyBLBapchuoi},
        {"upLevelGunSungluc", &ShoppingMNG::upLevelGunSungluc},
        {"upLevelGunAK", &ShoppingMNG::upLevelGunAK},
        {"upLevelGunLaser", &ShoppingMNG::upLevelGunLaser},
        {"buyGiap", &ShoppingMNG::buyGiap},
        {"buySpeed", &ShoppingMNG::buySpeed},
        {"buyMap", &ShoppingMNG::buyMap},
        {"buyPin", &ShoppingMNG::buyPin},
        {"buyHeart", &ShoppingMNG::buyHeart},
    };
    for (const offer::ShopOffer* o : offer::kAll) {
        SCOPED_TRACE(o->operation);
        Shop s;
        // Both balances full; every key it grants already at the top (a level limit below
        // the key's value is lifted to the level the limit still allows).
        Prefs::setInt(savekey::kGold, kMax);
        Prefs::setInt(savekey::kKimcuong, kMax);
        for (const offer::Grant& g : o->grants) {
            if (!g.key) continue;
            if (g.isFloat) {
                // Adding to the largest float leaves it unchanged: neighbouring values are so far
                // apart there that a grant of 20 is rounded away. That is why the check below can
                // ask for exact equality.
                Prefs::setFloat(g.key, kFloatMax);
            } else if (g.key != o->limitKey) {
                // The limit key is kept out of this, because a level at the integer maximum would
                // have the purchase refused and nothing would be tested.
                Prefs::setInt(g.key, kMax);
            }
        }
        if (o->limitKey) Prefs::setInt(o->limitKey, o->limit);
        s.world->frames(1);
        (s.shop->*operations.at(o->operation))();
        const char* wallet = offer::walletKey(o->currency);
        // The price comes off a full balance exactly, for example 2147483647 - 50 = 2147483597 for
        // a heart.
        EXPECT_EQ(Prefs::getInt(wallet), kMax - o->price);
        for (const offer::Grant& g : o->grants) {
            if (!g.key) continue;
            if (g.isFloat) {
                // A Set grant replaces the full value, as the laser purchase puts its key back to
                // 10. Other grants add and have to stay at the maximum.
                float expected = g.change == offer::Grant::Set ? g.amount : kFloatMax;
                EXPECT_EQ(Prefs::getFloat(g.key), expected) << g.key;
            } else if (g.key == o->limitKey) {
                // The level was seeded at the limit itself, so one last step is sold: armour goes
                // from 10 to 11.
                EXPECT_EQ(Prefs::getInt(g.key), o->limit + 1) << g.key;
            } else {
                // The same split for integers: buying the rifle resets kDanak to 50 even from the
                // maximum, while an added amount stops at the maximum instead of wrapping to a
                // negative number.
                int expected = g.change == offer::Grant::Set ? static_cast<int>(g.amount) : kMax;
                EXPECT_EQ(Prefs::getInt(g.key), expected) << g.key;
            }
        }
        // Reaching the top of a granted key is not a refusal: the sale goes through and no message
        // appears.
        EXPECT_EQ(s.text("error"), "");
    }

    // The damage labels at upgrade levels no shop sells.
    const struct {
        int level;
        const char* pistol;
        // Serves the laser label as well, since both guns show the same damage at equal levels. At
        // level -3 that is 20 - 15 = 5, against 10 - 9 = 1 for the pistol; the two extreme levels
        // would leave the integer range or go negative and are held at its maximum and at 0.
        const char* rifle;
    } levels[] = {{kMax, "2147483647", "2147483647"},
                  {std::numeric_limits<int>::min(), "0", "0"},
                  {-3, "1", "5"}};
    for (const auto& l : levels) {
        SCOPED_TRACE(l.level);
        Shop s;
        Prefs::setInt(savekey::kLevelsungluc, l.level);
        Prefs::setInt(savekey::kLevelsungak, l.level);
        Prefs::setInt(savekey::kLevelsunglaser, l.level);
        // The labels are written by the per-frame refresh, so the seeded levels show only after a
        // frame.
        s.world->frames(1);
        EXPECT_EQ(s.text("damageSL"), l.pistol);
        EXPECT_EQ(s.text("damageAK"), l.rifle);
        EXPECT_EQ(s.text("damageLaser"), l.rifle);
    }
}
