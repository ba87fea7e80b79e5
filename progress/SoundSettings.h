#pragma once
// The player's sound settings, kept in the save: the music's volume, the effects' volume
// (every other sound, the maze's air among them) and the mute. A key never written reads as
// its default, so a new player, or a save from before there were settings, hears sound.
//
// As an engine module it puts the saved values on the audio's buses when a scene opens and
// at the start of every frame they changed, so a change (the settings card, a script's store
// write) is heard at once, gliding there without a click.
#include "platform/core/EngineModule.h"

class Audio;

class SoundSettings : public EngineModule {
public:
    static constexpr float kDefaultMusic = 0.7f;
    static constexpr float kDefaultEffects = 1.0f;

    // The saved values (or the defaults), volumes clamped to 0..1.
    static float musicVolume();
    static float effectsVolume();
    static bool muted();
    static void setMusicVolume(float volume);
    static void setEffectsVolume(float volume);
    static void setMuted(bool muted);
    // Puts the saved values on the audio's buses.
    static void apply(Audio& audio);

    void beforeUpdate(Scene&) override { applyChanges(); }
    void sceneLoaded(Scene&) override { applyChanges(); }

private:
    void applyChanges();
    const Audio* appliedTo_ = nullptr;
    float music_ = -1.0f, effects_ = -1.0f;
    int muted_ = -1;
};
