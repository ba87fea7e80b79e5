// The level select on its real scene content: one button per level reached, each bound to
// clickButton with its level as the argument, and a press that writes the level and loads
// the maze level behind the loading panel.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <limits>
#include <optional>
#include <string>
#include <thread>

#include "content/menu/SelectLevelScreen.h"
#include "level/LevelRules.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiRect.h"
#include "progress/MNGSelectLevel.h"
#include "tests/support/TempStore.h"
#include "tests/support/TestWorld.h"
#include "vocab/SaveKeys.h"
#include "vocab/Scenes.h"

namespace {
constexpr int kColumns = 6;  // the level tiles a row on the screen

class SelectLevelFixture : public ::testing::Test {
protected:
    ~SelectLevelFixture() override { close(); }

    MNGSelectLevel& open(int lvcaonhat) {
        close();
        Prefs::setInt(savekey::kLvcaonhat, lvcaonhat);
        world.emplace(menucontent::buildSelectLevel);
        world->engine().scenes().registerScene(
            scene::kMazeLevel, scene::kMazeLevelIndex, [](Scene&) {},
            [this](const std::function<void(float)>& progress) {
                progress(0.5f);
                while (!releaseLoad) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            });
        world->frames(2);
        return *world->scene().findObjectOfType<MNGSelectLevel>();
    }
    void close() {
        releaseLoad = true;
        world.reset();
        releaseLoad = false;
    }
    // The level buttons in the order they sit under the container.
    std::vector<Button*> levelButtons(const MNGSelectLevel& mng) {
        std::vector<Button*> out;
        for (Transform* child : mng.canvas->transform().children()) {
            if (Button* b = child->gameObject().getComponent<Button>()) out.push_back(b);
        }
        return out;
    }

    TempStore store;
    std::optional<TestWorld> world;
    std::atomic<bool> releaseLoad{false};
};

TEST_F(SelectLevelFixture, OneButtonPerLevelReachedInOrder) {
    for (int highest : {0, 1, 12}) {
        SCOPED_TRACE(highest);
        MNGSelectLevel& mng = open(highest);
        std::vector<Button*> buttons = levelButtons(mng);
        ASSERT_EQ(static_cast<int>(buttons.size()), highest);
        float lastX = -1.0f;
        for (int i = 0; i < highest; ++i) {
            GameObject& o = buttons[static_cast<size_t>(i)]->gameObject();
            EXPECT_EQ(buttons[static_cast<size_t>(i)]->operation, "clickButton");
            EXPECT_EQ(buttons[static_cast<size_t>(i)]->argument, i + 1);
            EXPECT_EQ(o.getComponent<LevelButton>()->levelbutton, i + 1);
            EXPECT_EQ(o.getComponent<LevelButton>()->text->text, std::to_string(i + 1));
            // Each row runs left to right inside the container.
            ScreenRect r = o.getComponent<UiRect>()->screenRect();
            if (i % kColumns != 0) {
                EXPECT_GT(r.x, lastX);
            }
            lastX = r.x;
        }
        if (highest > 0) {
            EXPECT_EQ(mng.nbutton.get(), &buttons.back()->gameObject());
        }
    }
}

// A damaged highest level shows the levels that exist, with a warning; after the last level
// (the last win writes one more) the screen still ends at the last.
TEST_F(SelectLevelFixture, DamagedHighestLevelShowsTheLevelsThatExist) {
    const struct {
        int saved, buttons;
        bool warned;
    } cases[] = {{2'000'000'000, LevelRules::kLastLevel, true},
                 {std::numeric_limits<int>::max(), LevelRules::kLastLevel, true},
                 {LevelRules::kLastLevel + 1, LevelRules::kLastLevel, false},
                 {-7, 0, true},
                 {std::numeric_limits<int>::min(), 0, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.saved);
        LogCapture log;
        MNGSelectLevel& mng = open(c.saved);
        EXPECT_EQ(static_cast<int>(levelButtons(mng).size()), c.buttons);
        EXPECT_EQ(log.contains("is outside the levels 0 to 48"), c.warned);
        EXPECT_EQ(Prefs::getInt(savekey::kLvcaonhat), c.saved);  // the save is left as it is
    }
    static_assert(LevelRules::kLastLevel < MNGSelectLevel::kMaxButtons);
}

TEST_F(SelectLevelFixture, PressWritesTheLevelAndLoadsTheMazeBehindTheLoadingPanel) {
    Prefs::setInt(savekey::kLevelnow, 7);
    MNGSelectLevel& mng = open(7);
    ASSERT_FALSE(mng.loadingScene->activeInHierarchy());
    levelButtons(mng)[2]->click();
    EXPECT_EQ(Prefs::getInt(savekey::kLevelnow), 3);
    EXPECT_EQ(Prefs::getInt(savekey::kLvcaonhat), 7);
    EXPECT_TRUE(mng.loadingScene->activeInHierarchy());
    ASSERT_TRUE(world->waitUntil([&] { return mng.slider->value() > 0.0f; }));
    EXPECT_FLOAT_EQ(mng.slider->value(), 0.5f);  // 0.45 of the load
    levelButtons(mng)[5]->click();               // a second press while loading changes nothing
    EXPECT_EQ(Prefs::getInt(savekey::kLevelnow), 3);
    releaseLoad = true;
    EXPECT_TRUE(world->waitUntil([&] { return world->scene().name() == scene::kMazeLevel; }));
}
}  // namespace
