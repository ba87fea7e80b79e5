#pragma once
// The sound output: one SDL audio device (44.1 kHz stereo) fed by a Mixer, opened once.
// Without a device (or when asked to be silent, as headless runs are) the game runs
// silently with one clear log line; sources still start, stop and report playing by their
// clips' lengths. Pausing (the app in the background) stops the device and the audio
// clock, so a sound in progress neither plays on nor ends while paused.
//
// One Audio exists at a time (Audio::current()); AudioSources reach it through there.
//
// Detached voices: a sound played once at a point in the world (playAt) belongs to no
// object, so it plays to its end whatever becomes of the object that asked for it (a
// monster that dies, an effect that removes itself). Each keeps its point, for placing it
// in the stereo field.
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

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

    // Plays a clip once at a point on a detached voice. Returns the voice, 0 when nothing
    // plays (no clip, or no Audio).
    static Mixer::VoiceId playAt(AudioClipRef clip, const glm::vec3& position, float volume = 1.0f);
    // Whether a detached voice still sounds: until its clip's length has passed on the audio
    // clock, with or without a device.
    bool isPlaying(Mixer::VoiceId voice) const;
    int detachedVoices() const { return static_cast<int>(detached_.size()); }
    const glm::vec3* positionOf(Mixer::VoiceId voice) const;

    void endOfFrame() override { forgetPlayedOut(); }
    void sceneUnloading(Scene&) override;

private:
    struct Detached {
        Mixer::VoiceId id;
        glm::vec3 position;
        double endsAt;  // on the audio clock
    };
    // Drops the detached voices that have played out; without a device nothing mixes them
    // out of the mixer, so they are stopped there too.
    void forgetPlayedOut();

    static void callback(void* self, unsigned char* stream, int bytes);

    static inline Audio* current_ = nullptr;
    Mixer mixer_;
    unsigned device_ = 0;
    int channels_ = 2;
    int rate_ = kOutputRate;
    bool ownsSubsystem_ = false;
    std::vector<Detached> detached_;  // touched on the game's thread only
};
