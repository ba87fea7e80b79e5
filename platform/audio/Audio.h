#pragma once
// The sound output: one SDL audio device (44.1 kHz stereo) fed by a Mixer, opened once.
// Without a device (or when asked to be silent, as headless runs are) the game runs
// silently with one clear log line; sources still start, stop and report playing by their
// clips' lengths. Pausing (the app in the background) stops the device and the audio
// clock, so a sound in progress neither plays on nor ends while paused.
//
// One Audio exists at a time (Audio::current()); AudioSources reach it through there.
#include <memory>

#include "platform/audio/Mixer.h"
#include "platform/core/EngineModule.h"

class Audio : public EngineModule {
public:
    static constexpr int kOutputRate = 44100;

    explicit Audio(bool silent = false);
    ~Audio() override;
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    static Audio* current() { return current_; }

    bool hasDevice() const { return device_ != 0; }
    Mixer& mixer() { return mixer_; }
    void setPaused(bool paused);
    bool paused() const;
    void setVolume(float volume) { mixer_.setMasterVolume(volume); }

    // Real seconds since start-up, not counting time paused. Runs with or without an Audio.
    static double clock();

    void sceneUnloading(Scene&) override { mixer_.stopAll(); }

private:
    static void callback(void* self, unsigned char* stream, int bytes);

    static inline Audio* current_ = nullptr;
    Mixer mixer_;
    unsigned device_ = 0;
    int channels_ = 2;
    int rate_ = kOutputRate;
    bool ownsSubsystem_ = false;
};
