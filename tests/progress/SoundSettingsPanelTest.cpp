#include "progress/SoundSettingsPanel.h"

#include <gtest/gtest.h>

#include "platform/core/Scene.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"
#include "progress/SoundSettings.h"
#include "tests/support/TempStore.h"
#include "tests/support/TestWorld.h"
#include "vocab/SaveKeys.h"

namespace {
struct Card {
    TempStore save;
    SoundSettingsPanel* panel = nullptr;
    Slider *music = nullptr, *effects = nullptr;
    Label *musicValue = nullptr, *effectsValue = nullptr, *mute = nullptr;
    TestWorld world{[this](Scene& s) {
        GameObject& card = s.createObject("Settings");
        panel = &s.createObject("Controller").addComponent<SoundSettingsPanel>();
        panel->card = Ref<GameObject>(card);
        music = &s.createObject("Music", &card.transform()).addComponent<Slider>();
        effects = &s.createObject("Effects", &card.transform()).addComponent<Slider>();
        musicValue = &s.createObject("MusicValue", &card.transform()).addComponent<Label>();
        effectsValue = &s.createObject("EffectsValue", &card.transform()).addComponent<Label>();
        mute = &s.createObject("Mute", &card.transform()).addComponent<Label>();
        panel->music = Ref<Slider>(music);
        panel->effects = Ref<Slider>(effects);
        panel->musicValue = Ref<Label>(musicValue);
        panel->effectsValue = Ref<Label>(effectsValue);
        panel->muteCaption = Ref<Label>(mute);
        card.setActive(false);
    }};
};
}  // namespace

// Opened on a fresh profile the card shows the defaults (sound on) and writes nothing; the
// steps move by tenths and stop at the ends, the sliders' drags set any value, the mute
// button turns sound off and on, and every change is saved at once.
TEST(SoundSettingsPanel, ShowsStepsDragsAndMutesTheSavedSettings) {
    Card c;
    c.panel->openSettings();
    EXPECT_TRUE(c.panel->card->activeSelf());
    EXPECT_EQ(c.musicValue->text, "70 %");
    EXPECT_EQ(c.effectsValue->text, "100 %");
    EXPECT_EQ(c.mute->text, "MUTE");
    EXPECT_NEAR(c.music->normalizedValue(), 0.7f, 1e-6f);
    EXPECT_FALSE(Prefs::hasKey(savekey::kMusicvolume));
    EXPECT_FALSE(Prefs::hasKey(savekey::kMute));

    c.panel->musicUp();
    EXPECT_FLOAT_EQ(Prefs::getFloat(savekey::kMusicvolume), 0.8f);
    for (int i = 0; i < 5; ++i) c.panel->musicUp();
    EXPECT_FLOAT_EQ(Prefs::getFloat(savekey::kMusicvolume), 1.0f);
    c.panel->effectsUp();
    EXPECT_FLOAT_EQ(Prefs::getFloat(savekey::kSoundvolume), 1.0f);
    c.panel->setEffects(0.33f);  // a drag: any value; the steps then go to the next tenth
    EXPECT_EQ(c.effectsValue->text, "33 %");
    c.panel->effectsDown();
    EXPECT_FLOAT_EQ(Prefs::getFloat(savekey::kSoundvolume), 0.3f);
    for (int i = 0; i < 4; ++i) c.panel->effectsDown();
    EXPECT_FLOAT_EQ(Prefs::getFloat(savekey::kSoundvolume), 0.0f);
    c.world.frames(1);
    EXPECT_EQ(c.effectsValue->text, "0 %");
    EXPECT_EQ(c.effects->normalizedValue(), 0.0f);

    c.panel->toggleMute();
    EXPECT_EQ(Prefs::getInt(savekey::kMute), 1);
    EXPECT_EQ(c.mute->text, "SOUND ON");
    c.panel->toggleMute();
    EXPECT_EQ(Prefs::getInt(savekey::kMute), 0);
    EXPECT_EQ(c.mute->text, "MUTE");
    c.panel->closeSettings();
    EXPECT_FALSE(c.panel->card->activeSelf());
}
