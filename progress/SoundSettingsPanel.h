#pragma once
// The sound settings card's controller (on the main menu): it opens and closes the card,
// steps the music and effects volumes up and down by a tenth, takes them from the sliders'
// drags, and turns all sound off and on; every change is written to the save at once (see
// SoundSettings) and heard at the next frame. While shown the sliders, their percentages and
// the mute button's caption and look follow the saved values; the Back key (Escape on a desktop)
// closes it.
#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Label;
class Slider;

class SoundSettingsPanel : public Component {
public:
    static constexpr float kStep = 0.1f;

    Ref<GameObject> card;  // hidden until opened
    Ref<Slider> music, effects;
    Ref<Label> musicValue, effectsValue, muteCaption;
    // Shows the mute button's state (its icon and colour), given whether all sound is off.
    std::function<void(bool muted)> showMuted;

    void openSettings();
    void closeSettings();
    void musicDown();
    void musicUp();
    void effectsDown();
    void effectsUp();
    void toggleMute();
    // From the sliders, 0..1.
    void setMusic(float volume);
    void setEffects(float volume);

    void update() override;
    void reportState(StateReport& report) const override;
    // Shows the saved values on the card.
    void refresh();
};
