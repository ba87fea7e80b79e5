/*
 * Checks what the maze level's panels show and what their buttons spend: labels, retry, heart and
 * diamond offers, the shop, the loading slider, and leaving for the menu or quitting. The fixture
 * builds a scene around one Maze, points the controller's fields at bare labels and objects, and
 * records these by name for lookup. Tests write saved keys, run frames so the controller reads
 * them, call its handlers directly, then compare keys, texts and active states. Loading the maze
 * level runs on a worker that stops at stages counted in loadStage, which the test raises to let
 * it go on.
 */
#include <gtest/gtest.h>

#include "tests/level/BarePieces.h"

#include <atomic>
#include <chrono>
#include <limits>
#include <map>
#include <thread>

#include "level/Maze.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiImage.h"
#include "player/SimpleCharacterControl.h"
#include "tests/support/TempStore.h"
#include "tests/support/TestWorld.h"
#include "vocab/SaveKeys.h"
#include "vocab/Scenes.h"
#include "vocab/Tags.h"

namespace {
// A level controller with every panel, label and switch of its information panel, in a
// world that also knows the maze level (build index 2) and the main menu by name. The maze
// level's loading is held at the stages the test releases.
struct PanelLevel {
    // Declared before the world so that it is constructed first and destroyed last: the world's
    // whole life, teardown included, falls within that of the store.
    TempStore save;
    std::unique_ptr<TestWorld> world;
    Maze* maze = nullptr;
    std::map<std::string, Label*> labels;
    std::map<std::string, GameObject*> objects;
    UiImage* bar = nullptr;
    Slider* slider = nullptr;
    // Shared by the test's thread and the loader's worker, hence atomic. It only goes up: 0 holds
    // the load at its half, 1 lets it reach 0.9, 2 lets it finish.
    std::atomic<int> loadStage{0};

    PanelLevel() {
        // Made in the constructor's body, after the default initializers have run, because build
        // stores into maze, labels and other members declared below world. Were build run from
        // world's own initializer, the later ones would reset what it had stored.
        world = std::make_unique<TestWorld>([this](Scene& s) { build(s); });
        world->engine().scenes().registerScene(
            scene::kMazeLevel, 2, [](Scene& s) { s.createObject("NewLevel"); },
            [this](const std::function<void(float)>& progress) {
                progress(0.5f);  // 0.45 of the whole load
                waitFor(1);
                progress(1.0f);  // 0.9: prepared, waiting for the swap
                waitFor(2);
            });
        world->engine().scenes().registerScene(scene::kMenuScreen, 0 + 10,
                                               [](Scene& s) { s.createObject("Menu"); });
    }
    // This runs before the members are destroyed, so a worker still held in waitFor is let go
    // before the world is torn down; 99 is above both stages waited for. Without it, a test ending
    // in mid-load could leave the worker waiting until its deadline.
    ~PanelLevel() { loadStage = 99; }
    // The loader's worker holds here until the test lets it go (or the fixture ends).
    void waitFor(int stage) {
        // The 30 s are longer than the 20 s a single framesUntil allows, so with a stuck load the
        // test's own wait fails first; the deadline only keeps the worker from waiting for ever.
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (loadStage < stage && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    GameObject& object(Scene& s, const std::string& name, Ref<GameObject>& field) {
        GameObject& o = s.createObject(name);
        field = Ref<GameObject>(o);
        objects[name] = &o;
        return o;
    }
    void build(Scene& s) {
        GameObject& player = s.createObject("Player");
        player.setTag(tag::kPlayer);
        player.addComponent<SimpleCharacterControl>();
        GameObject& o = s.createObject("Maze");
        o.setTag(tag::kMaze);
        maze = &o.addComponent<Maze>();
        giveBarePieces(*maze);
        const std::pair<const char*, Ref<Label>*> fields[] = {
            {"BLsungluc", &maze->BLsungluc},
            {"BLAK", &maze->BLAK},
            {"BLlaser", &maze->BLlaser},
            {"BLrocket", &maze->BLrocket},
            {"lvsungluc", &maze->lvsungluc},
            {"lvak", &maze->lvak},
            {"lvlaser", &maze->lvlaser},
            {"map", &maze->map},
            {"pin", &maze->pin},
            {"hearttext", &maze->hearttext},
            {"goldMHC", &maze->goldMHC},
            {"KCMHC", &maze->KCMHC},
            {"textTimePlay", &maze->textTimePlay},
            {"yesnoMessage", &maze->yesnoMessage}};
        for (const auto& [name, field] : fields) {
            Label& l = s.createObject(name).addComponent<Label>();
            *field = Ref<Label>(l);
            labels[name] = &l;
        }
        bar = &s.createObject("HealthBar").addComponent<UiImage>();
        maze->healthBar = Ref<UiImage>(bar);
        const std::pair<const char*, Ref<GameObject>*> switches[] = {
            {"im1", &maze->im1},
            {"ob1", &maze->ob1},
            {"im2", &maze->im2},
            {"ob2", &maze->ob2},
            {"im3", &maze->im3},
            {"ob3", &maze->ob3},
            {"shopPanel", &maze->shopPanel},
            {"PanelGetheart", &maze->PanelGetheart},
            {"PanelYesno", &maze->PanelYesno},
            {"needGoldGetHeart", &maze->needGoldGetHeart},
            {"PanelLose", &maze->PanelLose},
            {"PanelBegin", &maze->PanelBegin},
            {"restoreOffer", &maze->restoreOffer}};
        for (const auto& [name, field] : switches) object(s, name, *field);
        GameObject& loading = object(s, "loadingScene", maze->loadingScene);
        loading.setActive(false);
        slider = &loading.addComponent<Slider>();
        maze->slider = Ref<Slider>(slider);
    }
    // at() throws on a name that was never recorded, so a misspelt one fails the test, where
    // operator[] would add a null pointer and then dereference it.
    bool shown(const std::string& name) { return objects.at(name)->activeSelf(); }
    std::string text(const std::string& name) { return labels.at(name)->text; }
    void frames(int n, float dt = 0.02f) { world->frames(n, dt); }
    // Frames until pred holds, for up to 20 s of real time (the load runs on a worker).
    bool framesUntil(const std::function<bool()>& pred) { return world->waitUntil(pred); }
};
}  // namespace

// Every label shows its key as the refresh of each frame finds it: integers in decimal,
// floats with as few decimals as they need; the rocket level always reads 0.
TEST(MazePanels, InformationPanelShowsTheKeysInTheirFormats) {
    PanelLevel l;
    Prefs::setInt(savekey::kDansungluc, 100);
    Prefs::setInt(savekey::kDanak, 50);
    Prefs::setInt(savekey::kHeart, 3);
    Prefs::setFloat(savekey::kDanlaser, 9.5f);
    Prefs::setInt(savekey::kDanbapchuoi, 2);
    Prefs::setInt(savekey::kLevelsungluc, 4);
    Prefs::setInt(savekey::kLevelsungak, 7);
    Prefs::setInt(savekey::kUsemap, 1);
    Prefs::setFloat(savekey::kUsedenpin, 10.0f);
    Prefs::setInt(savekey::kGold, 1234);
    Prefs::setInt(savekey::kKimcuong, 15);
    l.frames(1);
    const std::map<std::string, std::string> expected = {
        {"BLsungluc", "100"}, {"BLAK", "50"},     {"hearttext", "3"},  {"BLlaser", "9.5"},
        {"BLrocket", "2"},    {"lvsungluc", "4"}, {"lvak", "7"},       {"lvlaser", "0"},
        {"map", "1"},         {"pin", "10"},      {"goldMHC", "1234"}, {"KCMHC", "15"}};
    for (const auto& [label, text] : expected) EXPECT_EQ(l.text(label), text) << label;
    // Drained by frame times, the floats show one decimal.
    const struct {
        float value;
        const char* shown;
    } drained[] = {{8.747989f, "8.7"}, {9.96f, "10"}, {0.04f, "0"}, {-0.01f, "0"}};
    // 8.747989 rounds to 8.7; 9.96 rounds to 10.0 and loses its trailing zero; 0.04 rounds to 0;
    // and -0.01, a drain that went past empty, must not read "-0". Both float labels get the same
    // value because they share the format.
    for (const auto& d : drained) {
        Prefs::setFloat(savekey::kUsedenpin, d.value);
        Prefs::setFloat(savekey::kDanlaser, d.value);
        l.frames(1);
        EXPECT_EQ(l.text("pin"), d.shown) << d.value;
        EXPECT_EQ(l.text("BLlaser"), d.shown) << d.value;
    }
}

TEST(MazePanels, OwnershipSwitchesAndHealthBar) {
    PanelLevel l;
    Prefs::setInt(savekey::kBuysunglaser, 1);
    Prefs::setFloat(savekey::kMauhero, 40.0f);
    l.frames(1);
    EXPECT_TRUE(l.shown("im1") && !l.shown("ob1"));  // launcher not owned
    EXPECT_TRUE(!l.shown("im2") && l.shown("ob2"));  // laser owned
    EXPECT_TRUE(l.shown("im3") && !l.shown("ob3"));  // rifle not owned
    EXPECT_FLOAT_EQ(l.bar->fillAmount, 1.0f);        // 140 of 140
    // Against a maximum of 140, a health of 70 fills half the bar; 200 would give about 1.43 and
    // must still read as exactly full.
    const struct { float health, fill; } cases[] = {{70.0f, 0.5f}, {0.0f, 0.0f}, {200.0f, 1.0f}};
    for (const auto& c : cases) {
        l.maze->health = c.health;
        // Called directly rather than through a frame, so the run loop gets no chance to act on a
        // health of 0 before the bar is read.
        l.maze->showInforPanel();
        EXPECT_FLOAT_EQ(l.bar->fillAmount, c.fill) << c.health;
    }
}

TEST(MazePanels, RetrySpendsAHeartAndReloadsOrOffersOne) {
    {
        PanelLevel l;
        Prefs::setInt(savekey::kHeart, 1);
        l.frames(1);
        l.maze->clickLose();
        EXPECT_EQ(Prefs::getInt(savekey::kHeart), 0);
        EXPECT_TRUE(l.world->engine().scenes().loadPending());
        EXPECT_TRUE(l.shown("loadingScene"));
        EXPECT_FALSE(l.shown("PanelGetheart"));
        l.loadStage = 2;
    }
    // The smallest int is here because taking one heart from it would overflow: the count has to
    // be tested before anything is subtracted, and the key keeps its value in all three cases.
    for (int hearts : {0, -1, std::numeric_limits<int>::min()}) {  // a negative count as 0
        SCOPED_TRACE(hearts);
        PanelLevel l;
        Prefs::setInt(savekey::kHeart, hearts);
        l.frames(1);
        l.maze->clickLose();
        EXPECT_EQ(Prefs::getInt(savekey::kHeart), hearts);
        EXPECT_FALSE(l.world->engine().scenes().loadPending());
        EXPECT_TRUE(l.shown("PanelGetheart"));
    }
}

TEST(MazePanels, HeartOfferBuysForFiftyGoldOrShowsTheNotice) {
    PanelLevel l;
    l.frames(1);
    // One gold short of the price: nothing is taken, and the offer stays open together with the
    // notice until tatShowGetHeart closes both.
    Prefs::setInt(savekey::kGold, 49);
    l.objects.at("PanelGetheart")->setActive(true);
    l.maze->ShowGetHeart();
    EXPECT_TRUE(l.shown("needGoldGetHeart"));
    EXPECT_TRUE(l.shown("PanelGetheart"));
    EXPECT_EQ(Prefs::getInt(savekey::kGold), 49);
    EXPECT_EQ(Prefs::getInt(savekey::kHeart), 0);
    l.maze->tatShowGetHeart();
    EXPECT_FALSE(l.shown("needGoldGetHeart"));
    EXPECT_FALSE(l.shown("PanelGetheart"));

    Prefs::setInt(savekey::kGold, 50);
    l.objects.at("PanelGetheart")->setActive(true);
    l.maze->ShowGetHeart();
    EXPECT_EQ(Prefs::getInt(savekey::kGold), 0);
    EXPECT_EQ(Prefs::getInt(savekey::kHeart), 1);
    EXPECT_FALSE(l.shown("PanelGetheart"));
}

// Restoring the hearts to 3 costs 10 diamonds: refused with a word when they are short, offered
// only below 3 hearts, and never lowering them; NO just closes.
TEST(MazePanels, RestoringHeartsCostsDiamondsAndNeverLowersThem) {
    // offered is the state of restoreOffer after a refresh, stays that of PanelYesno after YES.
    // The price is flat: 2 hearts and 25 diamonds become 3 and 15, although only one heart was
    // added. With 9 diamonds the panel stays open to show the message; at 3 or 7 hearts it closes
    // and nothing is charged.
    const struct {
        int hearts, diamonds, heartsAfter, diamondsAfter;
        bool offered, stays;
    } cases[] = {{0, 10, 3, 0, true, false},
                 {2, 25, 3, 15, true, false},
                 {1, 9, 1, 9, true, true},
                 {3, 50, 3, 50, false, false},
                 {7, 50, 7, 50, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.hearts) + " hearts, " + std::to_string(c.diamonds));
        PanelLevel l;
        Prefs::setInt(savekey::kHeart, c.hearts);
        Prefs::setInt(savekey::kKimcuong, c.diamonds);
        l.frames(1);
        EXPECT_EQ(l.shown("restoreOffer"), c.offered);
        // Opened by hand, so that YES is also tried at 3 and 7 hearts, where the offer itself is
        // not shown.
        l.objects.at("PanelYesno")->setActive(true);
        l.maze->ShowYesGetheart();
        EXPECT_EQ(Prefs::getInt(savekey::kHeart), c.heartsAfter);
        EXPECT_EQ(Prefs::getInt(savekey::kKimcuong), c.diamondsAfter);
        EXPECT_EQ(l.shown("PanelYesno"), c.stays);
        EXPECT_EQ(l.text("yesnoMessage"), c.stays ? "You need more diamonds" : "");
        l.maze->ShowNoGetheart();
        EXPECT_FALSE(l.shown("PanelYesno"));
        EXPECT_EQ(l.text("yesnoMessage"), "");
        EXPECT_EQ(Prefs::getInt(savekey::kHeart), c.heartsAfter);
    }
}

// The shop freezes the countdown while the information panel keeps refreshing.
TEST(MazePanels, ShoppingPausesTimeButThePanelStillRefreshes) {
    PanelLevel l;
    l.frames(1);
    l.maze->clickPlayminiMap();
    l.frames(5);
    float left = l.maze->timePlay;
    l.maze->clickShopping();
    EXPECT_TRUE(l.shown("shopPanel"));
    EXPECT_EQ(Time::timeScale(), 0.0f);
    Prefs::setInt(savekey::kGold, 777);
    l.frames(20);
    EXPECT_FLOAT_EQ(l.maze->timePlay, left);
    EXPECT_EQ(l.text("goldMHC"), "777");
    // The scale belongs to Time and not to the fixture, so it is put back here instead of being
    // left at 0.
    Time::setTimeScale(1.0f);
}

// The slider shows the load's progress over 0.9: 0.45 shows 0.5, 0.9 shows 1; then the new
// scene comes in.
TEST(MazePanels, LoadingRoutineDrivesTheSliderUntilTheNewSceneIsIn) {
    PanelLevel l;
    l.frames(1);
    l.maze->clickWin();
    EXPECT_TRUE(l.shown("loadingScene"));
    // ASSERT ends the test on a timeout, since the later steps make sense only once this stage is
    // reached. The three frames that follow show that the slider keeps its value while the worker
    // is held.
    ASSERT_TRUE(l.framesUntil([&] { return l.slider->value() == 0.5f; }));
    l.frames(3);
    EXPECT_FLOAT_EQ(l.slider->value(), 0.5f);
    l.loadStage = 1;
    ASSERT_TRUE(l.framesUntil([&] { return l.slider->value() == 1.0f; }));
    l.frames(3);
    EXPECT_FLOAT_EQ(l.slider->value(), 1.0f);
    l.loadStage = 2;
    // The scene is fetched anew on each pass, because the swap replaces the one the fixture built.
    ASSERT_TRUE(l.framesUntil([&] { return l.world->scene().find("NewLevel") != nullptr; }));
}

TEST(MazePanels, HomeLoadsTheMenuAndQuitEndsTheGame) {
    PanelLevel l;
    l.frames(1);
    l.maze->clickHome();
    l.frames(1);
    EXPECT_EQ(l.world->scene().name(), scene::kMenuScreen);
    PanelLevel q;
    q.frames(1);
    q.maze->clickQuit();
    EXPECT_TRUE(q.world->engine().quitRequested());
}
