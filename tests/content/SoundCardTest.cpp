// The main menu's sound settings card on the real game, headless: opened by the gear button as
// the one card over the menu, its sliders dragged by a finger, its steps and the mute tapped,
// every change saved in the frame it was made and put on the audio's buses, and all of it
// still there when the game is started again.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/GameRuntime.h"
#include "content/common/Icons.h"
#include "content/common/Style.h"
#include "platform/core/EngineModule.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Icon.h"
#include "platform/ui/Label.h"
#include "platform/ui/Modal.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiModule.h"
#include "progress/SoundSettingsPanel.h"
#include "tests/support/TempStore.h"
#include "vocab/SaveKeys.h"
#include "vocab/Scenes.h"

namespace {
// Feeds events in the frame's event phase, after the pump began the frame, as the window's
// own events come.
struct EventFeed : EngineModule {
    std::vector<std::function<void()>> next;
    void pollEvents() override {
        for (auto& e : next) e();
        next.clear();
    }
};

glm::vec2 centreOf(const ScreenRect& r) {
    return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
}

// The game started on its main menu over a save, taking a finger's touches.
struct Menu {
    EventFeed feed;
    GameRuntime game;

    explicit Menu(Store& store) : game(store, GameRuntime::headless()) {
        game.engine().addModule(feed);
        game.engine().scenes().openNow(scene::kMenuScreen);
        frames(2);
    }
    ~Menu() { game.engine().removeModule(feed); }

    void frames(int n) { game.engine().runFrames(n, 0.02f); }
    Scene& scene() { return *game.scene(); }
    SoundSettingsPanel& panel() { return *scene().findObjectOfType<SoundSettingsPanel>(); }
    bool cardShown() {
        GameObject* c = panel().card.get();
        return c && c->activeInHierarchy();
    }
    void touch(PointerPhase phase, glm::vec2 at) {
        feed.next.push_back([phase, at] { Input::pointerEvent(0, phase, at); });
        frames(1);
    }
    void tap(const std::string& operation) {
        Button* b = UiModule::findButton(scene(), operation);
        ASSERT_NE(b, nullptr) << operation;
        glm::vec2 at = centreOf(b->screenRect());
        ASSERT_EQ(UiModule::controlAt(scene(), at), b) << operation << " is covered";
        touch(PointerPhase::Down, at);
        touch(PointerPhase::Up, at);
        frames(1);  // the saved values reach the buses at the start of a frame
    }
    void key(const char* name) {
        feed.next.push_back([name] { Input::keyEvent(name, true); });
        frames(1);
        feed.next.push_back([name] { Input::keyEvent(name, false); });
        frames(1);
    }
    std::string text(const Ref<Label> SoundSettingsPanel::*which) { return (panel().*which)->text; }
    // Whether the mute button looks muted: struck-through speaker on the warning colour (or
    // the speaker with waves on the quiet colour; anything else is neither).
    std::optional<bool> looksMuted() {
        Button* b = UiModule::findButton(scene(), "toggleMute");
        if (!b) return std::nullopt;
        const glm::vec4 face = b->gameObject().getComponent<Panel>()->color;
        const VectorIcon* art = b->gameObject().getComponentInChildren<Icon>()->icon;
        if (art == &icons::muted() && face == style::kDanger) return true;
        if (art == &icons::sound() && face == style::kNeutral) return false;
        return std::nullopt;
    }
    float bus(Bus b) { return game.audio().mixer().busVolume(b); }
};
}  // namespace

TEST(SoundCard, OpensFromTheMenuAndEveryChangeIsSavedAndKept) {
    TempStore save;
    {
        Menu menu(save.store());
        EXPECT_FALSE(menu.cardShown());
        menu.tap("openSettings");
        ASSERT_TRUE(menu.cardShown());
        EXPECT_EQ(Modal::top(menu.scene()), menu.panel().card->getComponent<Modal>());
        EXPECT_EQ(Modal::active(menu.scene()).size(), 1u);
        // The menu under it takes no touch: PLAY's place is the card's backdrop.
        Button* play = UiModule::findButton(menu.scene(), "choitudau", scene::kMazeLevelIndex);
        ASSERT_NE(play, nullptr);
        EXPECT_NE(UiModule::controlAt(menu.scene(), centreOf(play->screenRect())), play);
        EXPECT_EQ(menu.text(&SoundSettingsPanel::musicValue), "70 %");
        EXPECT_EQ(menu.text(&SoundSettingsPanel::effectsValue), "100 %");
        EXPECT_EQ(menu.text(&SoundSettingsPanel::muteCaption), "MUTE");
        EXPECT_EQ(menu.looksMuted(), false);

        // A finger on the music slider, a little above its thin bar, drags it; it may wander
        // off the row while it does.
        ScreenRect bar = menu.panel().music->screenRect();
        float y = bar.y + bar.height * 0.5f - 20.0f;
        menu.touch(PointerPhase::Down, {bar.x + 0.2f * bar.width, y});
        menu.touch(PointerPhase::Move, {bar.x + 0.45f * bar.width, y + 80.0f});
        menu.touch(PointerPhase::Up, {bar.x + 0.45f * bar.width, y + 80.0f});
        menu.frames(1);
        EXPECT_NEAR(Prefs::getFloat(savekey::kMusicvolume), 0.45f, 0.01f);
        EXPECT_EQ(menu.text(&SoundSettingsPanel::musicValue), "45 %");
        EXPECT_NEAR(menu.bus(Bus::Music), 0.45f, 0.01f);

        menu.tap("effectsDown");
        menu.tap("effectsDown");
        EXPECT_FLOAT_EQ(Prefs::getFloat(savekey::kSoundvolume), 0.8f);
        EXPECT_EQ(menu.text(&SoundSettingsPanel::effectsValue), "80 %");
        EXPECT_FLOAT_EQ(menu.bus(Bus::Effects), 0.8f);
        menu.tap("musicUp");
        EXPECT_FLOAT_EQ(Prefs::getFloat(savekey::kMusicvolume), 0.5f);

        menu.tap("toggleMute");
        EXPECT_EQ(Prefs::getInt(savekey::kMute), 1);
        EXPECT_EQ(menu.text(&SoundSettingsPanel::muteCaption), "SOUND ON");
        EXPECT_EQ(menu.looksMuted(), true);
        EXPECT_TRUE(menu.game.audio().mixer().muted());

        menu.key("Back");  // the phone's back gesture closes the card, not the game
        EXPECT_FALSE(menu.cardShown());
        EXPECT_EQ(menu.scene().name(), scene::kMenuScreen);
    }

    // Started again on what the first run left in the file.
    Store again(save.path());
    Prefs::setStore(&again);
    {
        Menu menu(again);
        EXPECT_TRUE(menu.game.audio().mixer().muted());
        EXPECT_FLOAT_EQ(menu.bus(Bus::Music), 0.5f);
        EXPECT_FLOAT_EQ(menu.bus(Bus::Effects), 0.8f);
        menu.tap("openSettings");
        EXPECT_EQ(menu.text(&SoundSettingsPanel::muteCaption), "SOUND ON");
        EXPECT_EQ(menu.looksMuted(), true);
        EXPECT_EQ(menu.text(&SoundSettingsPanel::musicValue), "50 %");
        EXPECT_NEAR(menu.panel().effects->normalizedValue(), 0.8f, 1e-6f);
        menu.tap("toggleMute");
        EXPECT_FALSE(menu.game.audio().mixer().muted());
        EXPECT_EQ(menu.looksMuted(), false);
        menu.tap("closeSettings");
        EXPECT_FALSE(menu.cardShown());
    }
    Prefs::setStore(&save.store());
}
