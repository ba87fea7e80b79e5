#include <gtest/gtest.h>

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

namespace {
using Value = std::variant<int, float>;
using Keys = std::map<std::string, Value>;

const char* const kMoreGold = "You need more gold.";
const char* const kMoreDiamonds = "You need more diamonds";
const char* const kMaxLevel = "Your Item is Max Level";

// The shop on its panel with every label it writes.
struct Shop {
    TempStore save;
    std::unique_ptr<TestWorld> world;
    ShoppingMNG* shop = nullptr;
    GameObject* panel = nullptr;
    std::map<std::string, Label*> labels;
    std::vector<GameObject*> objs;

    Shop() {
        world = std::make_unique<TestWorld>([this](Scene& s) {
            panel = &s.createObject("Shop");
            shop = &panel->addComponent<ShoppingMNG>();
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
            Ref<GameObject>* switches[] = {&shop->obj1, &shop->obj2, &shop->obj3,
                                           &shop->obj4, &shop->obj5, &shop->obj6};
            for (int i = 0; i < 6; ++i) {
                objs.push_back(&s.createObject("obj" + std::to_string(i + 1), &panel->transform()));
                *switches[i] = Ref<GameObject>(objs.back());
            }
        });
    }
    std::string text(const std::string& name) { return labels.at(name)->text; }
};

void write(const Keys& keys) {
    for (const auto& [k, v] : keys) {
        if (std::holds_alternative<int>(v)) {
            Prefs::setInt(k, std::get<int>(v));
        } else {
            Prefs::setFloat(k, std::get<float>(v));
        }
    }
}

void expectKeys(const Keys& keys, const std::string& context) {
    for (const auto& [k, v] : keys) {
        if (std::holds_alternative<int>(v)) {
            EXPECT_EQ(Prefs::getInt(k), std::get<int>(v)) << context << ": " << k;
        } else {
            EXPECT_NEAR(Prefs::getFloat(k), std::get<float>(v), 1e-4f) << context << ": " << k;
        }
    }
}

struct Case {
    const char* name;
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
     {{"kimcuong", 5}, {"gold", 1}},
     {{"kimcuong", 0}, {"gold", 51}},
     ""},
    {"buyGold50 short",
     &ShoppingMNG::buyGold50,
     {{"kimcuong", 4}, {"gold", 1}},
     {{"kimcuong", 4}, {"gold", 1}},
     kMoreDiamonds},
    {"buyGold120",
     &ShoppingMNG::buyGold120,
     {{"kimcuong", 10}},
     {{"kimcuong", 0}, {"gold", 120}},
     ""},
    {"buyGold120 short",
     &ShoppingMNG::buyGold120,
     {{"kimcuong", 9}},
     {{"kimcuong", 9}, {"gold", 0}},
     kMoreDiamonds},
    {"buyGold200",
     &ShoppingMNG::buyGold200,
     {{"kimcuong", 16}},
     {{"kimcuong", 1}, {"gold", 200}},
     ""},
    {"buyGold200 short",
     &ShoppingMNG::buyGold200,
     {{"kimcuong", 14}},
     {{"kimcuong", 14}, {"gold", 0}},
     kMoreDiamonds},
    {"buyGunSungAK",
     &ShoppingMNG::buyGunSungAK,
     {{"kimcuong", 20}, {"danak", 7}},
     {{"kimcuong", 0}, {"buysungak", 1}, {"danak", 50}},
     ""},
    {"buyGunSungAK again",
     &ShoppingMNG::buyGunSungAK,
     {{"kimcuong", 45}, {"buysungak", 1}, {"danak", 300}},
     {{"kimcuong", 25}, {"buysungak", 1}, {"danak", 50}},
     ""},
    {"buyGunSungAK short",
     &ShoppingMNG::buyGunSungAK,
     {{"kimcuong", 19}},
     {{"kimcuong", 19}, {"buysungak", 0}, {"danak", 0}},
     kMoreDiamonds},
    {"buyGunsungLaser",
     &ShoppingMNG::buyGunsungLaser,
     {{"kimcuong", 40}, {"danlaser", 3.5f}},
     {{"kimcuong", 0}, {"buysunglaser", 1}, {"danlaser", 10.0f}},
     ""},
    {"buyGunsungLaser short",
     &ShoppingMNG::buyGunsungLaser,
     {{"kimcuong", 39}},
     {{"kimcuong", 39}, {"buysunglaser", 0}},
     kMoreDiamonds},
    {"buyGunsungBapchuoi",
     &ShoppingMNG::buyGunsungBapchuoi,
     {{"kimcuong", 60}, {"danbapchuoi", 9}},
     {{"kimcuong", 0}, {"buysungrocket", 1}, {"danbapchuoi", 2}},
     ""},
    {"buyGunsungBapchuoi short",
     &ShoppingMNG::buyGunsungBapchuoi,
     {{"kimcuong", 59}},
     {{"kimcuong", 59}, {"buysungrocket", 0}},
     kMoreDiamonds},
    {"buyBLsungluc",
     &ShoppingMNG::buyBLsungluc,
     {{"gold", 30}, {"dansungluc", 5}},
     {{"gold", 0}, {"dansungluc", 105}},
     ""},
    {"buyBLsungluc short",
     &ShoppingMNG::buyBLsungluc,
     {{"gold", 29}, {"dansungluc", 5}},
     {{"gold", 29}, {"dansungluc", 5}},
     kMoreGold},
    {"buyBLAK", &ShoppingMNG::buyBLAK, {{"gold", 60}}, {{"gold", 0}, {"danak", 100}}, ""},
    {"buyBLAK short",
     &ShoppingMNG::buyBLAK,
     {{"gold", 59}},
     {{"gold", 59}, {"danak", 0}},
     kMoreGold},
    {"buyBLLaser",
     &ShoppingMNG::buyBLLaser,
     {{"gold", 150}, {"danlaser", 0.5f}},
     {{"gold", 0}, {"danlaser", 20.5f}},
     ""},
    {"buyBLLaser short",
     &ShoppingMNG::buyBLLaser,
     {{"gold", 149}},
     {{"gold", 149}, {"danlaser", 0.0f}},
     kMoreGold},
    {"buyBLBapchuoi",
     &ShoppingMNG::buyBLBapchuoi,
     {{"gold", 200}, {"danbapchuoi", 2}},
     {{"gold", 0}, {"danbapchuoi", 3}},
     ""},
    {"buyBLBapchuoi short",
     &ShoppingMNG::buyBLBapchuoi,
     {{"gold", 199}},
     {{"gold", 199}, {"danbapchuoi", 0}},
     kMoreGold},
    {"upLevelGunSungluc at 10",
     &ShoppingMNG::upLevelGunSungluc,
     {{"gold", 40}, {"levelsungluc", 10}},
     {{"gold", 0}, {"levelsungluc", 11}},
     ""},
    {"upLevelGunSungluc at 11",
     &ShoppingMNG::upLevelGunSungluc,
     {{"gold", 500}, {"levelsungluc", 11}},
     {{"gold", 500}, {"levelsungluc", 11}},
     kMaxLevel},
    {"upLevelGunSungluc short",
     &ShoppingMNG::upLevelGunSungluc,
     {{"gold", 39}, {"levelsungluc", 3}},
     {{"gold", 39}, {"levelsungluc", 3}},
     kMoreGold},
    {"upLevelGunAK at 15",
     &ShoppingMNG::upLevelGunAK,
     {{"gold", 100}, {"levelsungak", 15}},
     {{"gold", 0}, {"levelsungak", 16}},
     ""},
    {"upLevelGunAK at 16 without gold",
     &ShoppingMNG::upLevelGunAK,
     {{"gold", 0}, {"levelsungak", 16}},
     {{"gold", 0}, {"levelsungak", 16}},
     kMaxLevel},
    {"upLevelGunAK short",
     &ShoppingMNG::upLevelGunAK,
     {{"gold", 99}},
     {{"gold", 99}, {"levelsungak", 0}},
     kMoreGold},
    {"upLevelGunLaser at 15",
     &ShoppingMNG::upLevelGunLaser,
     {{"gold", 150}, {"levelsunglaser", 15}},
     {{"gold", 0}, {"levelsunglaser", 16}},
     ""},
    {"upLevelGunLaser at 16",
     &ShoppingMNG::upLevelGunLaser,
     {{"gold", 150}, {"levelsunglaser", 16}},
     {{"gold", 150}, {"levelsunglaser", 16}},
     kMaxLevel},
    {"upLevelGunLaser short",
     &ShoppingMNG::upLevelGunLaser,
     {{"gold", 149}},
     {{"gold", 149}, {"levelsunglaser", 0}},
     kMoreGold},
    {"buyGiap at 10",
     &ShoppingMNG::buyGiap,
     {{"gold", 50}, {"levelarmor", 10}, {"mauhero", 200.0f}},
     {{"gold", 0}, {"levelarmor", 11}, {"mauhero", 220.0f}},
     ""},
    {"buyGiap at 11",
     &ShoppingMNG::buyGiap,
     {{"gold", 50}, {"levelarmor", 11}, {"mauhero", 220.0f}},
     {{"gold", 50}, {"levelarmor", 11}, {"mauhero", 220.0f}},
     kMaxLevel},
    {"buyGiap short",
     &ShoppingMNG::buyGiap,
     {{"gold", 49}},
     {{"gold", 49}, {"levelarmor", 0}, {"mauhero", 0.0f}},
     kMoreGold},
    {"buySpeed at 10",
     &ShoppingMNG::buySpeed,
     {{"gold", 50}, {"levelspeed", 10}, {"minspeed", 2.0f}},
     {{"gold", 0}, {"levelspeed", 11}, {"minspeed", 2.2f}},
     ""},
    {"buySpeed at 11",
     &ShoppingMNG::buySpeed,
     {{"gold", 50}, {"levelspeed", 11}},
     {{"gold", 50}, {"levelspeed", 11}, {"minspeed", 0.0f}},
     kMaxLevel},
    {"buySpeed short",
     &ShoppingMNG::buySpeed,
     {{"gold", 49}},
     {{"gold", 49}, {"levelspeed", 0}},
     kMoreGold},
    {"buyMap",
     &ShoppingMNG::buyMap,
     {{"gold", 30}, {"usemap", 1}},
     {{"gold", 0}, {"usemap", 2}},
     ""},
    {"buyMap short",
     &ShoppingMNG::buyMap,
     {{"gold", 29}},
     {{"gold", 29}, {"usemap", 0}},
     kMoreGold},
    {"buyPin",
     &ShoppingMNG::buyPin,
     {{"gold", 20}, {"usedenpin", 0.5f}},
     {{"gold", 0}, {"usedenpin", 10.5f}},
     ""},
    {"buyPin short",
     &ShoppingMNG::buyPin,
     {{"gold", 19}},
     {{"gold", 19}, {"usedenpin", 0.0f}},
     kMoreGold},
    {"buyHeart",
     &ShoppingMNG::buyHeart,
     {{"gold", 50}, {"heart", 2}},
     {{"gold", 0}, {"heart", 3}},
     ""},
    {"buyHeart short",
     &ShoppingMNG::buyHeart,
     {{"gold", 49}, {"heart", 2}},
     {{"gold", 49}, {"heart", 2}},
     kMoreGold},
};
}  // namespace

TEST(ShoppingMNG, EveryOperationPaysItsPriceWithinItsLimitOrSaysWhy) {
    for (const Case& c : kCases) {
        Shop s;
        write(c.before);
        s.world->frames(1);
        (s.shop->*c.operation)();
        expectKeys(c.after, c.name);
        EXPECT_EQ(s.text("error"), c.message) << c.name;
    }
}

TEST(ShoppingMNG, ArmourAndSpeedSellElevenTimes) {
    Shop s;
    Prefs::setInt("gold", 10000);
    for (int i = 0; i < 12; ++i) {
        s.shop->buyGiap();
        s.shop->buySpeed();
    }
    EXPECT_EQ(Prefs::getInt("levelarmor"), 11);
    EXPECT_FLOAT_EQ(Prefs::getFloat("mauhero"), 220.0f);
    EXPECT_EQ(Prefs::getInt("levelspeed"), 11);
    EXPECT_NEAR(Prefs::getFloat("minspeed"), 2.2f, 1e-4f);
    EXPECT_EQ(Prefs::getInt("gold"), 10000 - 22 * 50);
    EXPECT_EQ(s.text("error"), kMaxLevel);
}

// A refusal stays through later purchases until the shop closes; closing resumes time and
// hides the panel; a fresh start clears an old message.
TEST(ShoppingMNG, MessageStaysUntilCloseWhichResumesTimeAndHides) {
    Shop s;
    s.labels.at("error")->setText("left over");
    s.world->frames(1);
    EXPECT_EQ(s.text("error"), "");
    s.shop->buyHeart();
    EXPECT_EQ(s.text("error"), kMoreGold);
    Prefs::setInt("gold", 100);
    s.shop->buyHeart();
    EXPECT_EQ(Prefs::getInt("heart"), 1);
    EXPECT_EQ(s.text("error"), kMoreGold);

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
    write({{"kimcuong", 12},
           {"gold", 345},
           {"heart", 4},
           {"usemap", 2},
           {"usedenpin", 9.5f},
           {"dansungluc", 77},
           {"danak", 50},
           {"danlaser", 10.4f},
           {"danbapchuoi", 2},
           {"levelsungluc", 3},
           {"levelsungak", 2},
           {"levelsunglaser", 1},
           {"buysunglaser", 1}});
    Time::setTimeScale(0.0f);
    s.world->frames(1);
    const std::map<std::string, std::string> expected = {
        {"kimcuong", "12"}, {"gold", "345"},    {"heart", "4"},     {"map", "2"},
        {"pin", "10"},      {"sungluc", "77"},  {"sungak", "50"},   {"sunglaser", "10"},
        {"rocket", "2"},    {"damageSL", "19"}, {"damageAK", "30"}, {"damageLaser", "25"}};
    for (const auto& [label, text] : expected) EXPECT_EQ(s.text(label), text) << label;
    std::string shown;
    for (GameObject* o : s.objs) shown += o->activeSelf() ? '1' : '0';
    EXPECT_EQ(shown, "100110");  // rifle not owned, laser owned, launcher not owned

    Prefs::setInt("gold", 5);
    Prefs::setInt("buysungak", 1);
    s.world->frames(1);
    EXPECT_EQ(s.text("gold"), "5");
    EXPECT_FALSE(s.objs[0]->activeSelf());
    EXPECT_TRUE(s.objs[1]->activeSelf());
    Time::setTimeScale(1.0f);
}
