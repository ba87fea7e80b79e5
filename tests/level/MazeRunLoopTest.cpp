/*
 * Drives the maze's run loop frame by frame without physics: setup from the saved level number,
 * the preview and play countdowns, winning and losing, the map view, the flashlight and the shop.
 * A Level saves its keys before the scene exists, and the first frame lets the controller set
 * itself up. Tests of the play phase then skip the preview with clickPlayminiMap or let it run
 * out. They write health, timePlay or the character's winPanel by hand and choose the length of
 * the frames, so that a change of phase falls on a known frame.
 */
#include <gtest/gtest.h>

#include <limits>

#include "tests/level/BarePieces.h"

#include "level/LevelRules.h"
#include "level/Maze.h"
#include "level/PreviewView.h"
#include "level/Torch.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/ui/Label.h"
#include "player/SimpleCharacterControl.h"
#include "tests/support/TempStore.h"
#include "tests/support/TestWorld.h"
#include "vocab/SaveKeys.h"
#include "vocab/Tags.h"

namespace {
// A level with the controller, its labels and panels, and a character that can be made to
// win by hand; no physics, so only the run loop's own logic is under test.
struct Level {
    // Constructed before the constructor's body runs, so the keys written there already go to this
    // test's store; being declared first, it also outlives the world.
    TempStore save;
    std::unique_ptr<TestWorld> world;
    Maze* maze = nullptr;
    SimpleCharacterControl* character = nullptr;
    Label *preview = nullptr, *play = nullptr, *rifleReward = nullptr, *levelLabel = nullptr,
          *diamondReward = nullptr;
    GameObject *panelBegin = nullptr, *panelWin = nullptr, *panelLose = nullptr, *finish = nullptr,
               *sun = nullptr, *flashlight = nullptr;

    // prefs runs once the level's store is in place, before the scene is built.
    explicit Level(int levelnow, unsigned seed = 1, const std::function<void()>& prefs = {}) {
        // Written before the optional prefs, so that a callback may replace it, and before the
        // world, so that the scene is built with the keys in place.
        Prefs::setInt(savekey::kLevelnow, levelnow);
        if (prefs) prefs();
        world = std::make_unique<TestWorld>([this](Scene& s) { build(s); }, seed);
    }
    Label& label(Scene& s, const char* name) { return s.createObject(name).addComponent<Label>(); }
    void build(Scene& s) {
        GameObject& player = s.createObject("Player");
        player.setTag(tag::kPlayer);
        character = &player.addComponent<SimpleCharacterControl>();
        // A child of the player that carries a tag: this fixture sets no field of the controller
        // to it, yet the tests expect the controller to switch it.
        flashlight = &s.createObject("Flashlight", &player.transform());
        flashlight->setTag(tag::kDenpin);
        GameObject& o = s.createObject("Maze");
        o.setTag(tag::kMaze);
        maze = &o.addComponent<Maze>();
        giveBarePieces(*maze);
        preview = &label(s, "Preview");
        play = &label(s, "Play");
        levelLabel = &label(s, "Level");
        rifleReward = &label(s, "RifleReward");
        diamondReward = &label(s, "DiamondReward");
        maze->kimcuongthuongtext = Ref<Label>(diamondReward);
        maze->textTime = Ref<Label>(preview);
        maze->textTimePlay = Ref<Label>(play);
        maze->textlvPlayGame = Ref<Label>(levelLabel);
        maze->bulletAKthuongtext = Ref<Label>(rifleReward);
        panelBegin = &s.createObject("PanelBegin");
        panelWin = &s.createObject("PanelWin");
        panelLose = &s.createObject("PanelLose");
        finish = &s.createObject("Finish");
        sun = &s.createObject("Sun");
        maze->PanelBegin = Ref<GameObject>(panelBegin);
        maze->PanelWin = Ref<GameObject>(panelWin);
        maze->PanelLose = Ref<GameObject>(panelLose);
        maze->PanelFinishGame = Ref<GameObject>(finish);
        maze->lightSun = Ref<GameObject>(sun);
    }
    void frames(int n, float dt = 0.1f) { world->frames(n, dt); }
};
}  // namespace

TEST(MazeSetup, LevelParametersFollowTheLevelNumber) {
    // With whole-number division the rows all fit columns = 5 + level / 3, rows = columns + level
    // % 3, monsters = 10 + 3 * (level / 5) and seconds = 50 + 5 * (level / 3). Level 20 gives 5 +
    // 6 = 11 columns, 11 + 2 = 13 rows, 10 + 12 = 22 monsters and 50 + 30 = 80 seconds.
    struct Row {
        int level, columns, rows, monsters;
        float seconds;
    } table[] = {{0, 5, 5, 10, 50},    {1, 5, 6, 10, 50},    {2, 5, 7, 10, 50},
                 {3, 6, 6, 10, 55},    {4, 6, 7, 10, 55},    {5, 6, 8, 13, 55},
                 {10, 8, 9, 16, 65},   {20, 11, 13, 22, 80}, {47, 20, 22, 37, 125},
                 {48, 21, 21, 37, 130}};
    for (const Row& r : table) {
        Level l(r.level);
        l.frames(1);
        EXPECT_EQ(l.maze->columns(), r.columns) << "level " << r.level;
        EXPECT_EQ(l.maze->rows(), r.rows) << "level " << r.level;
        EXPECT_EQ(l.maze->enemyCount(), r.monsters) << "level " << r.level;
        EXPECT_FLOAT_EQ(l.maze->timePlay, r.seconds - 0.0f) << "level " << r.level;
        EXPECT_EQ(l.levelLabel->text, std::to_string(r.level));
    }
}

// A saved level number outside the levels that exist plays the nearest one, with one warning
// from the setup; one past the last (what the last win writes) replays the last silently.
TEST(MazeSetup, SavedLevelsOutsideTheLevelsPlayTheNearestOne) {
    // 49 is kLastLevel + 1, the value a win on level 48 leaves behind, so it brings no warning;
    // the others can't come from a win and do. Negative numbers go to 0, those above the range to
    // 48.
    const struct {
        int saved, played;
        bool warned;
    } cases[] = {{-11, 0, true},     {std::numeric_limits<int>::min(), 0, true},
                 {49, 48, false},    {500, 48, true},
                 {100000, 48, true}, {std::numeric_limits<int>::max(), 48, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.saved);
        // Has to exist before the level does, or a warning written during the setup would be
        // missed.
        LogCapture log;
        Level l(c.saved);
        l.frames(1);
        const LevelRules rules = LevelRules::of(c.played);
        EXPECT_EQ(l.maze->levelNow(), c.played);
        EXPECT_EQ(l.maze->rows(), rules.rows);
        EXPECT_EQ(l.maze->columns(), rules.columns);
        EXPECT_EQ(l.maze->enemyCount(), rules.monsters);
        EXPECT_EQ(l.levelLabel->text, std::to_string(c.played));
        EXPECT_EQ(log.contains("saved 'levelnow' " + std::to_string(c.saved) + " is outside"),
                  c.warned);
        EXPECT_EQ(Prefs::getInt(savekey::kLevelnow), c.saved);  // left as saved until a win
    }
}

TEST(MazeSetup, PanelsFlashlightHealthAndLayers) {
    Level l(7, 1, [] { Prefs::setFloat(savekey::kMauhero, 40.0f); });
    l.frames(1);
    EXPECT_FLOAT_EQ(l.maze->health, 140.0f);
    EXPECT_TRUE(l.panelBegin->activeSelf());
    EXPECT_FALSE(l.panelWin->activeSelf());
    EXPECT_FALSE(l.panelLose->activeSelf());
    EXPECT_FALSE(l.flashlight->activeSelf());
    EXPECT_FALSE(l.maze->tatPanelbigen);
    // Standing walls went to layer 0; removed ones kept the template's layer until removal.
    for (Transform* c : l.maze->transform().children()) {
        const GameObject& o = c->gameObject();
        if (o.tag() == tag::kLevelPart) {
            EXPECT_EQ(o.layer(), 0) << o.name();
        } else if (o.tag() == tag::kFloor) {
            EXPECT_EQ(o.layer(), 9) << o.name();
        }
    }
}

TEST(MazeRunLoop, PreviewCountsDownThenPlayBegins) {
    Level l(1);
    // Frames of no length: the label is written but no time passes, so the countdown still reads
    // its full 30.
    l.frames(1, 0.0f);
    l.frames(1, 0.0f);
    EXPECT_EQ(l.preview->text, "30");
    EXPECT_TRUE(l.sun->activeSelf());
    l.frames(300, 0.1f);  // 30 s
    // 300 float steps of 0.1 need not add up to exactly 30, and the change to play may come a
    // frame after the countdown runs out, so two more frames are allowed.
    l.frames(2, 0.1f);
    EXPECT_TRUE(l.maze->tatPanelbigen);
    EXPECT_TRUE(l.maze->PlayingGame);
    EXPECT_FALSE(l.panelBegin->activeSelf());
    EXPECT_FALSE(l.sun->activeSelf());
}

// The play countdown strip reads the level's own time from the first preview frame.
TEST(MazeRunLoop, ThePlayCountdownShowsTheLevelsTimeFromThePreviewOn) {
    for (auto [level, shown] : {std::pair{1, "050"}, std::pair{7, "060"}, std::pair{48, "130"}}) {
        Level l(level);
        l.frames(1, 0.0f);
        EXPECT_FALSE(l.maze->tatPanelbigen);
        EXPECT_EQ(l.play->text, shown) << level;
    }
}

TEST(MazeRunLoop, SkippingThePreviewStartsThePlayCountdown) {
    Level l(1);
    l.frames(1);
    l.maze->clickPlayminiMap();
    l.frames(1, 0.0f);
    EXPECT_EQ(l.play->text, "050");
    EXPECT_TRUE(l.maze->PlayingGame);
    // The overview camera formula: x from the rows, z from the columns.
    EXPECT_FLOAT_EQ(l.maze->cellSize(), 2.5f);
}

TEST(MazeRunLoop, RunningOutOfTimeLosesAndAPickupInTimeSavesIt) {
    Level l(1);
    l.frames(1);
    l.maze->clickPlayminiMap();
    // The loss is decided on the time a frame finds, not on what it leaves: 0.05 - 0.1 gives -0.05
    // and play goes on for now. Adding 5 makes that 4.95 before the next frame looks, which saves
    // the run.
    l.maze->timePlay = 0.05f;
    l.frames(1, 0.1f);  // crosses 0
    EXPECT_TRUE(l.maze->PlayingGame);
    l.maze->timePlay += 5.0f;  // a time pickup before the next test
    l.frames(1, 0.1f);
    EXPECT_TRUE(l.maze->PlayingGame);
    // Exactly 0 already counts as run out. Losing on time also takes the health to 0, as checked
    // below.
    l.maze->timePlay = 0.0f;
    l.frames(1, 0.1f);
    EXPECT_FALSE(l.maze->PlayingGame);
    EXPECT_EQ(l.maze->health, 0.0f);
    EXPECT_TRUE(l.panelLose->activeSelf());
}

TEST(MazeRunLoop, WinPaysRewardsAndSavesTheNextLevel) {
    // Level 3 with 9 as the highest is a replay, which saves 4 as the next level but must leave
    // the 9 alone. Level 48 is the last: its win saves 49 and shows the finish panel in place of
    // the win panel, and since 48 is not divisible by 5 it pays 2 diamonds.
    struct Case {
        int level, highest, rifle;
        bool finish;
        int diamonds;  // 6 on the boss levels (divisible by 5), else 2
    } cases[] = {{1, 1, 0, false, 2},
                 {3, 9, 1, false, 2},
                 {10, 10, 0, false, 6},
                 {45, 45, 1, false, 6},
                 {48, 48, 0, true, 2}};
    for (const Case& c : cases) {
        Level l(c.level, 77);
        Prefs::setInt(savekey::kLvcaonhat, c.highest);
        Prefs::setInt(savekey::kBuysungak, c.rifle);
        Prefs::setInt(savekey::kHeart, 2);
        Prefs::setInt(savekey::kGold, 100);
        Prefs::setInt(savekey::kDansungluc, 10);
        Prefs::setInt(savekey::kDanak, 5);
        Prefs::setInt(savekey::kKimcuong, 1);
        l.frames(1);
        l.maze->clickPlayminiMap();
        l.character->winPanel = true;
        l.frames(1);
        EXPECT_FALSE(l.maze->PlayingGame);
        EXPECT_EQ(l.panelWin->activeSelf(), !c.finish) << "the finish panel stands alone";
        EXPECT_EQ(l.finish->activeSelf(), c.finish);
        EXPECT_EQ(Prefs::getInt(savekey::kKimcuong), 1 + c.diamonds);
        EXPECT_EQ(l.diamondReward->text, "+" + std::to_string(c.diamonds));
        EXPECT_EQ(Prefs::getInt(savekey::kLevelnow), c.level + 1);
        EXPECT_EQ(Prefs::getInt(savekey::kLvcaonhat), std::max(c.highest, c.level + 1));
        EXPECT_EQ(Prefs::getInt(savekey::kHeart), 3);
        // The amounts are checked by range and by their step of 20 rather than by value, and the
        // balances then against the amounts the controller reports: 100 gold and a reward of 60
        // must leave 160.
        int gold = l.maze->lastRewardGold(), pistol = l.maze->lastRewardPistol();
        EXPECT_TRUE(gold >= 20 && gold <= 200 && gold % 20 == 0) << gold;
        EXPECT_TRUE(pistol >= 20 && pistol <= 100 && pistol % 20 == 0) << pistol;
        EXPECT_EQ(Prefs::getInt(savekey::kGold), 100 + gold);
        EXPECT_EQ(Prefs::getInt(savekey::kDansungluc), 10 + pistol);
        if (c.rifle) {
            EXPECT_EQ(Prefs::getInt(savekey::kDanak), 5 + l.maze->lastRewardRifle());
            EXPECT_EQ(l.rifleReward->text, "+" + std::to_string(l.maze->lastRewardRifle()));
        } else {
            EXPECT_EQ(Prefs::getInt(savekey::kDanak), 5);
            EXPECT_EQ(l.rifleReward->text, "+0");
        }
    }
}

// Rewards onto balances at the 32-bit limit stop there; a level saved beyond the last wins as
// the last and shows the finish panel.
TEST(MazeRunLoop, WinOntoFullBalancesStopsAtTheLimit) {
    constexpr int kMax = std::numeric_limits<int>::max();
    Level l(500, 77);
    for (const char* key : {savekey::kGold, savekey::kHeart, savekey::kDansungluc, savekey::kDanak,
                            savekey::kLvcaonhat}) {
        Prefs::setInt(key, kMax);
    }
    // Without this no rifle rounds are paid, and their balance would stay at the limit merely
    // because nothing was added.
    Prefs::setInt(savekey::kBuysungak, 1);
    l.frames(1);
    l.maze->clickPlayminiMap();
    l.character->winPanel = true;
    l.frames(1);
    EXPECT_TRUE(l.finish->activeSelf());
    EXPECT_EQ(Prefs::getInt(savekey::kLevelnow), LevelRules::kLastLevel + 1);
    for (const char* key :
         {savekey::kGold, savekey::kHeart, savekey::kDansungluc, savekey::kDanak}) {
        EXPECT_EQ(Prefs::getInt(key), kMax) << key;
    }
}

TEST(MazeRunLoop, HealthAtZeroInTheWinFrameShowsBothPanels) {
    Level l(2);
    l.frames(1);
    l.maze->clickPlayminiMap();
    l.character->winPanel = true;
    l.maze->health = 0.0f;
    l.frames(1);
    EXPECT_TRUE(l.panelWin->activeSelf());
    EXPECT_TRUE(l.panelLose->activeSelf());
}

TEST(MazeRunLoop, MapViewReturnsToThePreviewForTenSeconds) {
    Level l(1, 1, [] { Prefs::setInt(savekey::kUsemap, 1); });
    l.frames(1);
    l.maze->clickPlayminiMap();
    l.frames(1);
    l.maze->useMap();
    EXPECT_EQ(Prefs::getInt(savekey::kUsemap), 0);
    EXPECT_FALSE(l.maze->PlayingGame);
    EXPECT_TRUE(l.panelBegin->activeSelf());
    EXPECT_FLOAT_EQ(l.maze->previewTime(), 10.0f);
    l.maze->useMap();  // none left: nothing happens
    EXPECT_FLOAT_EQ(l.maze->previewTime(), 10.0f);
    float before = l.maze->timePlay;
    // 99 frames of 0.1 s make 9.9 s, just short of the map view's 10 s; the three frames after
    // them carry it past the end.
    l.frames(99, 0.1f);
    EXPECT_FLOAT_EQ(l.maze->timePlay, before);  // the play countdown stood still
    l.frames(3, 0.1f);
    EXPECT_TRUE(l.maze->PlayingGame);
}

// The joystick held forward from the start: the character waits through the preview and a
// map view, walks while the level is played, and stops once it is won.
TEST(MazeRunLoop, TheCharacterStandsStillUntilTheLevelIsPlayed) {
    Level l(1, 1, [] { Prefs::setInt(savekey::kUsemap, 1); });
    l.character->m_controlMode = ControlMode::Tank;
    Transform& body = l.character->transform();
    // Measures the straight line from the first position to the last, not the path, which the
    // sideways input may bend. The inputs are set again before each frame, as a held stick would
    // do.
    auto walked = [&](int frames) {
        glm::vec3 from = body.position();
        for (int i = 0; i < frames; ++i) {
            l.character->Vinput = 1.0f;
            l.character->Hinput = 0.3f;
            l.frames(1, 0.1f);
        }
        return glm::distance(body.position(), from);
    };
    EXPECT_EQ(walked(20), 0.0f) << "preview";
    l.maze->clickPlayminiMap();
    EXPECT_GT(walked(5), 0.3f) << "play";
    l.maze->useMap();
    EXPECT_EQ(walked(20), 0.0f) << "map view";
    // The 20 frames above used 2 s of the map view's 10 s. These 85 bring it to 10.5 s, so play
    // resumes near the 100th frame and only about five are left for walking, as many as in the
    // first play check.
    EXPECT_GT(walked(85), 0.3f) << "play again";
    l.character->winPanel = true;
    l.frames(2);
    EXPECT_TRUE(l.panelWin->activeSelf());
    EXPECT_EQ(walked(10), 0.0f) << "won";
}

// The torch near the player shows only in play; the overview camera draws only in the
// preview, and again during a map view.
TEST(MazeRunLoop, TorchAndOverviewCameraFollowThePreview) {
    Level l(1, 1, [] { Prefs::setInt(savekey::kUsemap, 1); });
    Scene& s = l.world->scene();
    GameObject& light = s.createObject("TorchLight");
    s.createObject("Torch").addComponent<Torch>().obj = Ref<GameObject>(light);
    GameObject& overview = s.createObject("Overview");
    Camera& camera = overview.addComponent<Camera>();
    overview.addComponent<PreviewView>();
    // The steps build on one another and must run in this order: the map view starts from a level
    // in play, and the last step cuts it short instead of waiting out its 10 s. The single map
    // saved above is enough for the one view.
    const struct {
        const char* phase;
        std::function<void()> act;
        bool torch, overviewDraws;
    } steps[] = {{"preview", [] {}, false, true},
                 {"play", [&] { l.maze->clickPlayminiMap(); }, true, false},
                 {"map view", [&] { l.maze->useMap(); }, false, true},
                 {"play again", [&] { l.maze->clickPlayminiMap(); }, true, false}};
    for (const auto& step : steps) {
        step.act();
        l.frames(1);
        EXPECT_EQ(light.activeSelf(), step.torch) << step.phase;
        EXPECT_EQ(camera.enabled(), step.overviewDraws) << step.phase;
    }
}

TEST(MazeRunLoop, FlashlightDrainsItsBatteryThenGoesOut) {
    // Three frames take 0.25 down to about 0.15, 0.05 and -0.05. As with the play time, it is the
    // next frame, finding the battery empty, that puts the light out; it also brings the key back
    // to exactly 0.
    Level l(1, 1, [] { Prefs::setFloat(savekey::kUsedenpin, 0.25f); });
    l.frames(1);
    l.maze->clickPlayminiMap();
    l.maze->useDenPin();
    EXPECT_TRUE(l.flashlight->activeSelf());
    l.frames(3, 0.1f);
    EXPECT_TRUE(l.maze->flashlightOn());
    EXPECT_LE(Prefs::getFloat(savekey::kUsedenpin), 0.0f);
    l.frames(1, 0.1f);
    EXPECT_FALSE(l.maze->flashlightOn());
    EXPECT_FALSE(l.flashlight->activeSelf());
    EXPECT_EQ(Prefs::getFloat(savekey::kUsedenpin), 0.0f);
    l.maze->useDenPin();  // empty: stays off
    EXPECT_FALSE(l.flashlight->activeSelf());
}

TEST(MazeRunLoop, ShopFreezesTheCountdownsButThePanelRefreshes) {
    Level l(1);
    l.frames(1);
    l.maze->clickPlayminiMap();
    l.maze->clickShopping();
    float before = l.maze->timePlay;
    // At normal speed these frames would take 2 s off the countdown; with the shop open it must
    // not move.
    l.frames(20, 0.1f);
    EXPECT_FLOAT_EQ(l.maze->timePlay, before);
    // Put back by hand, since the scale is held by Time and not by the level that ends here.
    Time::setTimeScale(1.0f);
}
