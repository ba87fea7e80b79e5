#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "level/Maze.h"
#include "level/PauseMenu.h"
#include "platform/core/EngineModule.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/UiModule.h"
#include "tests/support/GameRun.h"
#include "vocab/SaveKeys.h"
#include "vocab/Scenes.h"
#include "vocab/Tags.h"

namespace {
// Feeds events in the frame's event phase, after the window's pump began the frame, as the
// window's own events come.
struct EventFeed : EngineModule {
    std::vector<std::function<void()>> next;
    void pollEvents() override {
        for (auto& e : next) e();
        next.clear();
    }
};

struct PausedLevel {
    EventFeed feed;
    GameRun game;
    Scene* scene = nullptr;
    Maze* maze = nullptr;
    PauseMenu* pause = nullptr;
    GameObject* player = nullptr;

    PausedLevel() {
        game.engine().addModule(feed);
        Prefs::setInt(savekey::kLevelnow, 1);
        scene = &game.open(scene::kMazeLevel, 3);
        game.frames(1);
        for (GameObject* m : scene->findGameObjectsWithTag(tag::kDummie)) scene->destroy(*m);
        maze = scene->findObjectOfType<Maze>();
        pause = scene->findObjectOfType<PauseMenu>();
        player = scene->findWithTag(tag::kPlayer);
        maze->clickPlayminiMap();
        // Hidden until play shows the controls, next frame; the value holds.
        scene->findObjectOfType<Joystick>(true)->setInjected(glm::vec2(0.3f, 1.0f));
        game.frames(5);
    }
    ~PausedLevel() {
        game.engine().removeModule(feed);
        Time::setTimeScale(1.0f);
    }
    void key(const char* name) {
        feed.next.push_back([name] { Input::keyEvent(name, true); });
        game.frames(1);
        feed.next.push_back([name] { Input::keyEvent(name, false); });
        game.frames(1);
    }
    void tap(const char* operation) {
        Button* b = UiModule::findButton(*scene, operation);
        ASSERT_NE(b, nullptr) << operation;
        b->click();
        game.frames(1);
    }
    bool cardShown() const { return pause->card && pause->card->activeInHierarchy(); }
    // Whether the level moves on over some frames: its clock, and the character.
    bool running() {
        float clock = maze->timePlay;
        glm::vec3 at = player->transform().position();
        game.frames(10);
        return maze->timePlay < clock && glm::distance(player->transform().position(), at) > 0.01f;
    }
};
}  // namespace

// The pause button, Escape, the back gesture and the app going away each stop the level
// under the pause card; RESUME, Escape or Back bring it back.
TEST(Pause, EveryWayInStopsTheLevelUnderTheCardAndResumeBringsItBack) {
    PausedLevel l;
    ASSERT_NE(l.pause, nullptr);
    ASSERT_TRUE(l.running());
    EXPECT_FALSE(l.cardShown());
    const struct {
        const char* way;
        std::function<void()> in, out;
    } ways[] = {
        {"button", [&] { l.tap("pauseGame"); }, [&] { l.tap("resumeGame"); }},
        {"Escape", [&] { l.key("Escape"); }, [&] { l.key("Escape"); }},
        {"Back", [&] { l.key("Back"); }, [&] { l.key("Back"); }},
        {"background",
         [&] {
             l.feed.next.push_back([] { Input::applicationPauseEvent(); });
             l.game.frames(1);
         },
         [&] { l.tap("resumeGame"); }},
    };
    for (const auto& w : ways) {
        SCOPED_TRACE(w.way);
        w.in();
        EXPECT_TRUE(l.pause->paused());
        EXPECT_TRUE(l.cardShown());
        EXPECT_EQ(Time::timeScale(), 0.0f);
        EXPECT_FALSE(l.running());
        w.out();
        EXPECT_FALSE(l.cardShown());
        EXPECT_EQ(Time::timeScale(), 1.0f);
        EXPECT_TRUE(l.running());
    }
}

// Paused over the open shop, resuming leaves the shop's own stop in place; HOME goes to the
// menu at the normal pace.
TEST(Pause, ResumeKeepsTheShopsStopAndHomeGoesToTheMenu) {
    PausedLevel l;
    l.tap("clickShopping");
    l.tap("pauseGame");
    l.tap("resumeGame");
    EXPECT_FALSE(l.cardShown());
    EXPECT_EQ(Time::timeScale(), 0.0f) << "the shop is still open";
    l.tap("tatShopping");
    EXPECT_TRUE(l.running());
    l.tap("pauseGame");
    l.tap("pauseHome");
    l.game.frames(1);
    EXPECT_EQ(l.game.scene().name(), scene::kMenuScreen);
    EXPECT_EQ(Time::timeScale(), 1.0f);
}
