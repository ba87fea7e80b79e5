// What the screens tell the player, on the real scenes with the real store, headless: the
// win panel's rows, the loss panel's reason, the level select's tiles and pages, the shop's
// unaffordable items and its toasts, the restore confirmation's line of diamonds held, the
// main menu's line under PLAY, and the preview's framing of the maze.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "content/Scenes.h"
#include "content/common/RestoreBalance.h"
#include "content/common/ShopItemState.h"
#include "content/maze/LoseReason.h"
#include "content/maze/WinRewards.h"
#include "content/menu/LevelPages.h"
#include "level/LevelRules.h"
#include "level/Maze.h"
#include "level/OverviewFraming.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/PageScroller.h"
#include "platform/ui/Toast.h"
#include "platform/ui/UiModule.h"
#include "platform/ui/UiRect.h"
#include "player/SimpleCharacterControl.h"
#include "progress/MNGSelectLevel.h"
#include "progress/MenuSummary.h"
#include "tests/support/TempStore.h"
#include "vocab/SaveKeys.h"
#include "vocab/Scenes.h"
#include "vocab/Tags.h"

namespace {
class ScreenRules : public ::testing::Test {
protected:
    ScreenRules() {
        content::registerScenes(engine.scenes());
        engine.scenes().setSynchronousLoads(true);
        engine.addModule(ui);
        Random::seed(11);
    }
    ~ScreenRules() override { engine.removeModule(ui); }

    Scene& open(const char* name) {
        engine.scenes().openNow(name);
        engine.runFrames(2, 0.02f);
        return *engine.scene();
    }
    void frames(int n) { engine.runFrames(n, 0.02f); }
    void tap(const std::string& operation) {
        Button* b = UiModule::findButton(*engine.scene(), operation);
        ASSERT_NE(b, nullptr) << operation;
        b->click();
        frames(1);
    }
    template <class T>
    T& find(bool includeInactive = false) {
        T* t = engine.scene()->findObjectOfType<T>(includeInactive);
        EXPECT_NE(t, nullptr);
        return *t;
    }
    static bool shown(const GameObject* o) { return o && o->activeInHierarchy(); }
    static GameObject* child(GameObject& o, const char* name) {
        Transform* t = o.transform().find(name);
        return t ? &t->gameObject() : nullptr;
    }
    Maze& wonLevel(int level) {
        Prefs::setInt(savekey::kLevelnow, level);
        open(scene::kMazeLevel);
        Maze& maze = find<Maze>();
        maze.clickPlayminiMap();
        frames(1);
        find<SimpleCharacterControl>().winPanel = true;
        frames(2);
        return maze;
    }

    TempStore save;
    Engine engine;
    UiModule ui;
};

// The rows of the shown rewards, top to bottom, by name.
std::vector<std::string> shownRows(const WinRewards& rewards) {
    std::vector<std::pair<float, std::string>> rows;
    for (const WinRewards::Row& r : rewards.rows) {
        if (GameObject* o = r.row.get(); o && o->activeSelf())
            rows.emplace_back(o->getComponent<UiRect>()->anchoredPosition.y, o->name());
    }
    std::sort(rows.begin(), rows.end());
    std::vector<std::string> names;
    for (auto& [y, name] : rows) names.push_back(name);
    return names;
}
}  // namespace

// The win panel lists what the win paid and nothing else: rifle rounds only with the
// rifle owned, the heart every time, the amounts as paid.
TEST_F(ScreenRules, WinPanelListsExactlyWhatTheWinPaid) {
    Maze& maze = wonLevel(3);
    ASSERT_TRUE(shown(maze.PanelWin.get()));
    WinRewards& rewards = find<WinRewards>();
    EXPECT_EQ(shownRows(rewards), (std::vector<std::string>{"GoldReward", "DiamondsReward",
                                                            "PistolReward", "HeartReward"}));
    EXPECT_EQ(maze.goldthuongtext->text, "+" + std::to_string(maze.lastRewardGold()));

    Prefs::setInt(savekey::kBuysungak, 1);
    Maze& rifle = wonLevel(4);
    WinRewards& again = find<WinRewards>();
    std::vector<std::string> rows = shownRows(again);
    bool paid = rifle.lastRewardRifle() > 0;  // 0 to 40 rounds: a win may pay none
    EXPECT_EQ(std::count(rows.begin(), rows.end(), "RifleReward"), paid ? 1 : 0);
    EXPECT_EQ(rows.back(), "HeartReward");
}

// The loss panel says why: the countdown ran out, or the monsters took the health.
TEST_F(ScreenRules, LossPanelSaysWhyTheLevelWasLost) {
    const struct {
        bool outOfTime;
        const char* reason;
    } cases[] = {{true, LoseReason::kOutOfTime}, {false, LoseReason::kDefeated}};
    for (const auto& c : cases) {
        Prefs::setInt(savekey::kLevelnow, 2);
        open(scene::kMazeLevel);
        Maze& maze = find<Maze>();
        maze.clickPlayminiMap();
        frames(1);
        if (c.outOfTime) {
            maze.timePlay = 0.001f;
        } else {
            maze.health = 0.0f;
        }
        frames(2);
        ASSERT_TRUE(shown(maze.PanelLose.get()));
        EXPECT_EQ(find<LoseReason>().text->text, c.reason);
    }
}

// Every level of the game is on the level select: a button for each level reached, a
// locked tile for each beyond, the current one marked, the ones before it ticked; the
// screen opens on the current level's page.
TEST_F(ScreenRules, LevelSelectShowsEveryLevelAndOpensOnTheCurrent) {
    const struct {
        int reached;
        int page;
    } cases[] = {{1, 0}, {7, 0}, {30, 1}, {48, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reached);
        Prefs::setInt(savekey::kLvcaonhat, c.reached);
        open(scene::kSelectLevel);
        LevelPages& pages = find<LevelPages>();
        int reachedTiles = static_cast<int>(pages.reached->transform().children().size());
        int lockedTiles = static_cast<int>(pages.locked->transform().children().size());
        EXPECT_EQ(reachedTiles, c.reached);
        EXPECT_EQ(reachedTiles + lockedTiles, LevelRules::kLastLevel);
        EXPECT_EQ(pages.pages->pageCount, 2);
        EXPECT_EQ(pages.pages->page(), c.page);
        for (Transform* t : pages.reached->transform().children()) {
            GameObject& b = t->gameObject();
            int level = b.getComponent<LevelButton>()->levelbutton;
            EXPECT_EQ(shown(child(b, "Now")), level == c.reached) << level;
            EXPECT_EQ(shown(child(b, "Check")), level < c.reached) << level;
        }
        // The locked ones are pictures: nothing to press.
        for (Transform* t : pages.locked->transform().children())
            EXPECT_EQ(t->gameObject().getComponentInChildren<Button>(), nullptr);
    }
}

// What the player cannot afford looks unavailable; a press still asks the shop, which says
// why in a toast; a purchase says what it bought. The shop's message line keeps the last
// refusal, as the shop's rules have it.
TEST_F(ScreenRules, ShopShowsWhatCanBeBoughtAndSaysWhatHappened) {
    Prefs::setInt(savekey::kLandau, 1);
    Prefs::setInt(savekey::kGold, 95);
    Prefs::setInt(savekey::kLevelsungak, 16);
    open(scene::kMenuScreen);
    tap("Shop");
    auto state = [&](const char* operation) -> ShopItemState* {
        for (ShopItemState* s : engine.scene()->findObjectsOfType<ShopItemState>())
            if (s->buy && s->buy->operation == operation) return s;
        return nullptr;
    };
    ASSERT_NE(state("buyBLLaser"), nullptr);
    EXPECT_TRUE(state("buyBLLaser")->buy->dimmed);     // 150 gold
    EXPECT_FALSE(state("buyBLsungluc")->buy->dimmed);  // 30 gold
    EXPECT_TRUE(state("buyGold50")->buy->dimmed);      // 5 diamonds, none held
    EXPECT_TRUE(state("upLevelGunAK")->atLimit());
    EXPECT_TRUE(shown(state("upLevelGunAK")->maxMark.get()));

    Toast& toast = find<Toast>();
    tap("buyBLLaser");
    EXPECT_TRUE(toast.showing());
    EXPECT_EQ(toast.kind(), ToastKind::Refusal);
    EXPECT_EQ(toast.text(), "You need more gold.");
    EXPECT_EQ(Prefs::getInt(savekey::kGold), 95);
    tap("buyBLsungluc");
    EXPECT_EQ(toast.kind(), ToastKind::Success);
    EXPECT_EQ(toast.text(), "Bought: Pistol rounds");
    EXPECT_EQ(Prefs::getInt(savekey::kGold), 65);
    Label* message = nullptr;
    for (Label* l : engine.scene()->findObjectsOfType<Label>(true))
        if (l->gameObject().name() == "Message") message = l;
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->text, "You need more gold.");
    frames(150);  // three seconds later the toast has gone by itself
    EXPECT_FALSE(toast.showing());
}

// The heart offer's BUY and RESTORE look unavailable while the gold or the diamonds are
// short, and turn available as soon as the wallet holds the price, the card still open.
TEST_F(ScreenRules, HeartOfferShowsWhatCanBeAfforded) {
    Prefs::setInt(savekey::kLandau, 1);
    Prefs::setInt(savekey::kHeart, 0);
    Prefs::setInt(savekey::kGold, 49);
    Prefs::setInt(savekey::kKimcuong, 9);
    open(scene::kMenuScreen);
    tap("choitudau");
    Button* buy = UiModule::findButton(*engine.scene(), "getHeart");
    Button* restore = UiModule::findButton(*engine.scene(), "openYesno");
    ASSERT_NE(buy, nullptr);
    ASSERT_NE(restore, nullptr);
    EXPECT_TRUE(buy->looksDisabled());
    EXPECT_TRUE(restore->looksDisabled());
    Prefs::setInt(savekey::kGold, 50);
    frames(1);
    EXPECT_FALSE(buy->looksDisabled());
    EXPECT_TRUE(restore->looksDisabled());
    Prefs::setInt(savekey::kKimcuong, 10);
    frames(1);
    EXPECT_FALSE(restore->looksDisabled());
}

// The restore confirmation shows the diamonds the player holds under its question, kept up
// to date while it is open; a refusal's message takes that line's place.
TEST_F(ScreenRules, RestoreConfirmationShowsTheDiamondsHeldUntilARefusal) {
    Prefs::setInt(savekey::kLandau, 1);
    Prefs::setInt(savekey::kHeart, 0);
    Prefs::setInt(savekey::kKimcuong, 12);
    open(scene::kMenuScreen);
    tap("choitudau");
    tap("openYesno");
    RestoreBalance& balance = find<RestoreBalance>();
    EXPECT_TRUE(shown(balance.row.get()));
    EXPECT_EQ(balance.count->text, "12");
    EXPECT_TRUE(balance.message->text.empty());
    Prefs::setInt(savekey::kKimcuong, 4);
    frames(1);
    EXPECT_EQ(balance.count->text, "4");
    tap("clickYes");
    EXPECT_EQ(balance.message->text, "You need more diamonds");
    EXPECT_FALSE(shown(balance.row.get()));
    EXPECT_TRUE(shown(&balance.message->gameObject()));
}

// Under PLAY the main menu says what it will start; a new player is told what to do.
TEST_F(ScreenRules, MainMenuSaysWhatPlayStarts) {
    const struct {
        int landau, reached, hearts;
        const char* caption;
        bool tips;
    } cases[] = {{0, 0, 0, "NEW GAME: LEVEL 1", true},
                 {1, 7, 2, "LEVEL 7", false},
                 {1, 7, 0, "NEEDS A HEART", false}};
    for (const auto& c : cases) {
        Prefs::setInt(savekey::kLandau, c.landau);
        Prefs::setInt(savekey::kLvcaonhat, c.reached);
        Prefs::setInt(savekey::kHeart, c.hearts);
        open(scene::kMenuScreen);
        MenuSummary& summary = find<MenuSummary>();
        EXPECT_EQ(summary.playsLevel->text, c.caption);
        EXPECT_EQ(shown(summary.newPlayer.get()), c.tips);
        if (!c.tips) {
            EXPECT_EQ(summary.progressLine->text, "Level 7 of 48 reached");
        }
    }
}

// On the preview the whole maze, its walls' tops included, lies in the part of the screen
// the side card leaves free, centred there, at every screen shape.
TEST_F(ScreenRules, PreviewFramesTheMazeBesideItsCard) {
    for (glm::vec2 screen : {glm::vec2(1280, 720), glm::vec2(2400, 1080), glm::vec2(2048, 1536)}) {
        SCOPED_TRACE(screen.x);
        Draw2D::setScreenSize(screen);
        for (int level : {1, 5, 48}) {
            Prefs::setInt(savekey::kLevelnow, level);
            open(scene::kMazeLevel);
            Maze& maze = find<Maze>();
            Camera& cam = *maze.cmrminiMap->getComponent<Camera>();
            OverviewFraming& framing = *maze.cmrminiMap->getComponent<OverviewFraming>();
            ScreenRect area = framing.framedArea();
            ScreenRect card = UiRect::rectOf(*framing.keepClear.front());
            glm::vec2 lo(1e9f), hi(-1e9f);
            float s = maze.cellSize();
            for (float x : {-s / 2, s * (maze.columns() - 0.5f)})
                for (float z : {s / 2, -s * (maze.rows() - 0.5f)})
                    for (float y : {0.0f, framing.wallHeight}) {
                        glm::vec3 p = cam.worldToScreenPoint({x, y, z});
                        lo = glm::min(lo, glm::vec2(p));
                        hi = glm::max(hi, glm::vec2(p));
                    }
            EXPECT_GE(lo.x, area.x - 1);
            EXPECT_GE(lo.y, area.y - 1);
            EXPECT_LE(hi.x, area.x + area.width + 1);
            EXPECT_LE(hi.y, area.y + area.height + 1);
            EXPECT_GT(lo.x, card.x + card.width) << "the maze lies clear of the side card";
            // Centred in the free part, and as large as it allows along one side.
            EXPECT_NEAR((lo.x + hi.x) / 2, area.x + area.width / 2, 1.5f) << level;
            EXPECT_NEAR((lo.y + hi.y) / 2, area.y + area.height / 2, 1.5f) << level;
            EXPECT_TRUE(std::abs(hi.x - lo.x - area.width) < 2 ||
                        std::abs(hi.y - lo.y - area.height) < 2);
        }
    }
    Draw2D::setScreenSize({1280, 720});
}
