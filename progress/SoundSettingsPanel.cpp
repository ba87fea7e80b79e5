/*
 * Turns button presses and slider values into saved settings and redraws the card from the save.
 * Each change goes through SoundSettings and is followed by refresh, which reads the values back,
 * so the panel keeps no copy of its own. While the card is active, update repeats the refresh and
 * so picks up changes made elsewhere.
 */
#include "progress/SoundSettingsPanel.h"

#include <cmath>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/StateReport.h"
#include "platform/input/Input.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"
#include "progress/SoundSettings.h"

namespace {
// A step goes to the next whole tenth up or down (from 45 %: 50 % up, 40 % down), so ten
// presses always reach the end.
float stepped(float volume, float step) {
    constexpr float kSlack = 1e-3f;  // a saved 0.7 may read as 0.69999
    float tenths = volume * 10.0f;
    // Only the sign of the step counts. With 0.69999 saved, tenths is 6.9999; the slack lifts it
    // past 7, so up gives 0.8 instead of 0.7 again. From 1.0 up gives 1.1, which the setter clamps
    // back to 1.
    return (step > 0.0f ? std::floor(tenths + kSlack) + 1.0f : std::ceil(tenths - kSlack) - 1.0f) /
           10.0f;
}

std::string percent(float volume) {
    return std::to_string(static_cast<int>(std::lround(volume * 100.0f))) + " %";
}

void show(const Ref<Slider>& slider, const Ref<Label>& value, float volume) {
    if (Slider* s = slider.get()) s->setNormalizedValue(volume);
    if (Label* l = value.get()) l->setText(percent(volume));
}
}  // namespace

void SoundSettingsPanel::openSettings() {
    // Done before the card appears, since update skips the refresh while it is hidden and the old
    // values would show.
    refresh();
    if (GameObject* c = card.get()) c->setActive(true);
}

void SoundSettingsPanel::closeSettings() {
    if (GameObject* c = card.get()) c->setActive(false);
}

void SoundSettingsPanel::musicDown() {
    setMusic(stepped(SoundSettings::musicVolume(), -kStep));
}

void SoundSettingsPanel::musicUp() {
    setMusic(stepped(SoundSettings::musicVolume(), kStep));
}

void SoundSettingsPanel::effectsDown() {
    setEffects(stepped(SoundSettings::effectsVolume(), -kStep));
}

void SoundSettingsPanel::effectsUp() {
    setEffects(stepped(SoundSettings::effectsVolume(), kStep));
}

void SoundSettingsPanel::toggleMute() {
    SoundSettings::setMuted(!SoundSettings::muted());
    refresh();
}

void SoundSettingsPanel::setMusic(float volume) {
    SoundSettings::setMusicVolume(volume);
    refresh();
}

void SoundSettingsPanel::setEffects(float volume) {
    SoundSettings::setEffectsVolume(volume);
    refresh();
}

void SoundSettingsPanel::update() {
    GameObject* c = card.get();
    if (!c || !c->activeInHierarchy()) return;
    if (Input::getKeyDown("Escape") || Input::getKeyDown("Back")) {
        closeSettings();
        return;
    }
    refresh();
}

void SoundSettingsPanel::refresh() {
    show(music, musicValue, SoundSettings::musicVolume());
    show(effects, effectsValue, SoundSettings::effectsVolume());
    const bool muted = SoundSettings::muted();
    // The caption names what the next press does, not the present state.
    if (Label* l = muteCaption.get()) l->setText(muted ? "SOUND ON" : "MUTE");
    if (showMuted) showMuted(muted);
}

void SoundSettingsPanel::reportState(StateReport& report) const {
    ReportSection& s = report.section("SoundSettingsPanel");
    s.add("shown", card && card->activeInHierarchy());
    s.add("music", SoundSettings::musicVolume());
    s.add("effects", SoundSettings::effectsVolume());
    s.add("muted", SoundSettings::muted());
}
