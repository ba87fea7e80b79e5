// The main menu on its real scene content: first-start initialisation, refused starts, the
// heart offer, the labels and the loading panel, over a real store and real scene loads.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <utility>

#include "content/menu/MenuScreen.h"
#include "platform/core/Scene.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"
#include "progress/MNGMenu.h"
#include "tests/support/TempStore.h"
#include "tests/support/TestWorld.h"
#include "vocab/SaveKeys.h"
#include "vocab/Scenes.h"

namespace {

// The menu scene, with the scenes its buttons load. The level's preparation reports half its
// work and then holds until released, so a test can watch the loading panel mid-load.
class MenuFixture : public ::testing::Test {
protected:
    MenuFixture() { store.emplace(); }
    ~MenuFixture() override { closeMenu(); }

    // A new installation: every key absent.
    void freshInstall() {
        closeMenu();
        store.reset();
        store.emplace();
    }

    MNGMenu& openMenu() {
        closeMenu();
        world.emplace(menucontent::buildMenuScreen);
        SceneManager& scenes = world->engine().scenes();
        scenes.registerScene(scene::kSelectLevel, 1, [](Scene&) {});
        scenes.registerScene(
            scene::kMazeLevel, scene::kMazeLevelIndex, [](Scene&) {},
            [this](const std::function<void(float)>& progress) {
                progress(0.5f);
                while (!releaseLoad) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            });
        world->frames(1);
        return *world->scene().findObjectOfType<MNGMenu>();
    }
    void closeMenu() {
        releaseLoad = true;
        world.reset();
        releaseLoad = false;
    }

    // Clicks the active button bound to operation, as a press and release would.
    void tap(const std::string& operation) {
        for (Button* b : world->scene().findObjectsOfType<Button>()) {
            if (b->operation == operation) return b->click();
        }
        FAIL() << "no active button bound to " << operation;
    }
    static bool shown(const Ref<GameObject>& o) { return o && o->activeInHierarchy(); }
    std::string sceneAfterFrames(int count) {
        world->frames(count);
        return world->scene().name();
    }
    std::map<std::string, float> storedValues() {
        std::map<std::string, float> values;
        store->store().forEach([&values](const Store::Value& v) {
            values[std::string(v.key)] = v.isFloat ? v.floatValue : static_cast<float>(v.intValue);
        });
        return values;
    }

    std::optional<TempStore> store;
    std::optional<TestWorld> world;
    std::atomic<bool> releaseLoad{false};
};

TEST_F(MenuFixture, FirstStartWritesTheProfileOnceThroughEitherButton) {
    const std::map<std::string, float> common = {{savekey::kLandau, 1}, {savekey::kHeart, 3},
                                                 {savekey::kGold, 100}, {savekey::kDansungluc, 100},
                                                 {savekey::kUsemap, 1}, {savekey::kUsedenpin, 10}};
    const struct {
        const char* button;
        const char* extraKey;  // the one key the button adds to the first-run values
        const char* nextScene;
    } cases[] = {{"choitudau", savekey::kLevelnow, scene::kMazeLevel},
                 {"choitiep", savekey::kLvcaonhat, scene::kSelectLevel}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        freshInstall();
        openMenu();
        tap(c.button);
        std::map<std::string, float> expected = common;
        expected[c.extraKey] = 1;
        EXPECT_EQ(storedValues(), expected);
        releaseLoad = true;
        EXPECT_TRUE(world->waitUntil([&] { return world->scene().name() == c.nextScene; }));

        // A returning player pressing again: none of the first-run values come back.
        Prefs::setInt(savekey::kHeart, 5);
        Prefs::setInt(savekey::kGold, 7);
        Prefs::setInt(savekey::kDansungluc, 0);
        Prefs::setInt(savekey::kUsemap, 0);
        Prefs::setFloat(savekey::kUsedenpin, 0.5f);
        openMenu();
        tap(c.button);
        EXPECT_EQ(Prefs::getInt(savekey::kHeart), 5);
        EXPECT_EQ(Prefs::getInt(savekey::kGold), 7);
        EXPECT_EQ(Prefs::getInt(savekey::kDansungluc), 0);
        EXPECT_EQ(Prefs::getInt(savekey::kUsemap), 0);
        EXPECT_FLOAT_EQ(Prefs::getFloat(savekey::kUsedenpin), 0.5f);
        closeMenu();
    }
}
}  // namespace

namespace {
TEST_F(MenuFixture, StartsAreRefusedAtNoHeartsAndWriteNothing) {
    for (auto [button, hearts] :
         {std::pair{"choitudau", 0}, std::pair{"choitiep", 0}, std::pair{"choitudau", -1},
          std::pair{"choitiep", -1}, std::pair{"choitudau", std::numeric_limits<int>::min()}}) {
        SCOPED_TRACE(testing::Message() << button << " with " << hearts << " hearts");
        Prefs::setInt(savekey::kLandau, 1);
        Prefs::setInt(savekey::kHeart, hearts);
        Prefs::setInt(savekey::kLvcaonhat, 4);
        Prefs::setInt(savekey::kLevelnow, 2);
        MNGMenu& menu = openMenu();
        tap(button);
        EXPECT_TRUE(shown(menu.getheart));
        EXPECT_FALSE(shown(menu.loadingScene));
        EXPECT_FALSE(world->engine().scenes().loadPending());
        EXPECT_EQ(sceneAfterFrames(3), "Test");
        EXPECT_EQ(Prefs::getInt(savekey::kLevelnow), 2);
        EXPECT_EQ(Prefs::getInt(savekey::kLvcaonhat), 4);
    }
}

TEST_F(MenuFixture, ReturningPlayerStartsAtTheHighestLevelReached) {
    const struct {
        int lvcaonhat;
        int levelnow;
    } cases[] = {{7, 7},    {0, 1},    // no level won since a first start: level 1, not 0
                 {48, 48},  {49, 48},  // after the last level: the last again
                 {300, 48}, {std::numeric_limits<int>::max(), 48},
                 {-5, 1}};
    for (const auto& c : cases) {
        Prefs::setInt(savekey::kLandau, 1);
        Prefs::setInt(savekey::kHeart, 1);
        Prefs::setInt(savekey::kLvcaonhat, c.lvcaonhat);
        openMenu();
        tap("choitudau");
        EXPECT_EQ(Prefs::getInt(savekey::kLevelnow), c.levelnow) << "lvcaonhat " << c.lvcaonhat;
        EXPECT_EQ(Prefs::getInt(savekey::kHeart), 1);
    }
}

TEST_F(MenuFixture, HeartOfferSellsAtFiftyGold) {
    const struct {
        int gold;
        int heartsAfter, goldAfter;
        bool offerShown, needGoldShown;
    } cases[] = {{49, 0, 49, true, true}, {50, 1, 0, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gold);
        Prefs::setInt(savekey::kLandau, 1);
        Prefs::setInt(savekey::kHeart, 0);
        Prefs::setInt(savekey::kGold, c.gold);
        MNGMenu& menu = openMenu();
        tap("choitudau");
        tap("getHeart");
        EXPECT_EQ(Prefs::getInt(savekey::kHeart), c.heartsAfter);
        EXPECT_EQ(Prefs::getInt(savekey::kGold), c.goldAfter);
        EXPECT_EQ(shown(menu.getheart), c.offerShown);
        EXPECT_EQ(shown(menu.needGoldGetHeart), c.needGoldShown);
    }
    Prefs::setInt(savekey::kHeart, 0);
    MNGMenu& menu = *world->scene().findObjectOfType<MNGMenu>();
    tap("choitudau");
    tap("getHeart");
    ASSERT_TRUE(shown(menu.needGoldGetHeart));
    tap("tatGetHeart");
    EXPECT_FALSE(shown(menu.getheart));
    EXPECT_FALSE(shown(menu.needGoldGetHeart));
}

// The menu's restore, through its buttons: 10 diamonds for 3 hearts, a word when short, no
// offer from 3 hearts on.
TEST_F(MenuFixture, RestoringHeartsCostsDiamonds) {
    Prefs::setInt(savekey::kLandau, 1);
    Prefs::setInt(savekey::kHeart, 0);
    Prefs::setInt(savekey::kKimcuong, 9);
    MNGMenu& menu = openMenu();
    tap("choitudau");
    tap("openYesno");
    ASSERT_TRUE(shown(menu.yesno));
    tap("clickYes");
    EXPECT_TRUE(shown(menu.yesno));
    EXPECT_EQ(menu.yesnoMessage->text, "You need more diamonds");
    EXPECT_EQ(Prefs::getInt(savekey::kHeart), 0);
    tap("clickNo");
    EXPECT_FALSE(shown(menu.yesno));
    Prefs::setInt(savekey::kKimcuong, 12);
    tap("openYesno");
    tap("clickYes");
    EXPECT_FALSE(shown(menu.yesno));
    EXPECT_EQ(Prefs::getInt(savekey::kHeart), 3);
    EXPECT_EQ(Prefs::getInt(savekey::kKimcuong), 2);
    world->frames(1);
    EXPECT_FALSE(shown(menu.restoreOffer));  // three hearts: nothing to restore
    Prefs::setInt(savekey::kHeart, 5);
    menu.clickYes();
    EXPECT_EQ(Prefs::getInt(savekey::kHeart), 5);
    EXPECT_EQ(Prefs::getInt(savekey::kKimcuong), 2);
}

// The counters follow the keys within a frame, also purchases in the open shop.
TEST_F(MenuFixture, LabelsFollowTheKeysAndTheShop) {
    MNGMenu& menu = openMenu();
    EXPECT_EQ(menu.heart->text, "0");
    EXPECT_EQ(menu.gold->text, "0");
    EXPECT_EQ(menu.kimcuong->text, "0");
    Prefs::setInt(savekey::kGold, 120);
    Prefs::setInt(savekey::kKimcuong, 9);
    tap("Shop");
    ASSERT_TRUE(shown(menu.shopping));
    tap("buyHeart");
    world->frames(1);
    EXPECT_EQ(menu.heart->text, "1");
    EXPECT_EQ(menu.gold->text, "70");
    EXPECT_EQ(menu.kimcuong->text, "9");
    tap("tatShopping");
    EXPECT_FALSE(shown(menu.shopping));
}

// The slider shows the load's progress over 0.9 while the level prepares; the panel stays up
// until the level replaces the menu, and more presses start nothing else.
TEST_F(MenuFixture, LoadingPanelFollowsTheLoad) {
    MNGMenu& menu = openMenu();
    ASSERT_FALSE(shown(menu.loadingScene));
    tap("choitudau");
    EXPECT_TRUE(shown(menu.loadingScene));
    ASSERT_TRUE(world->waitUntil([&] { return menu.slider->value() > 0.0f; }));
    EXPECT_FLOAT_EQ(menu.slider->value(), 0.5f);  // 0.45 of the load
    tap("choitiep");
    world->frames(2);
    EXPECT_EQ(world->scene().name(), "Test");
    EXPECT_TRUE(shown(menu.loadingScene));
    releaseLoad = true;
    EXPECT_TRUE(world->waitUntil([&] { return world->scene().name() == scene::kMazeLevel; }));
}
}  // namespace
