#pragma once
// The sound output: one SDL audio device (44.1 kHz stereo) fed by a Mixer, opened once.
// Without a device (or when asked to be silent, as headless runs are) the game runs
// silently with one clear log line; sources still start, stop and report playing by their
// clips' lengths. Pausing (the app in the background) stops the device and the audio
// clock, so a sound in progress neither plays on nor ends while paused.
//
// One Audio exists at a time (Audio::current()); AudioSources reach it through there.
//
// Closing: SDL lets a closed device play out two more buffers of silence (about 50 ms), so
// the device is paused at once (nothing of the Audio is called after that) and then closed
// on a helper thread while the game goes on closing the rest (the window, the save). The
// next Audio, Audio::finishClosing() or the program's end waits for it.
//
// Placed voices: a voice given a point in the world is heard from the listener (the
// AudioListener on the camera, see Spatial.h for the panning and the fall with distance).
// Its gain is worked out when it starts and again every frame after the frame's movement
// (the render step), as the listener and the sound's owner move.
//
// Detached voices: a sound played once (playAt at a point in the world, playOnce for the
// interface and the jingles) belongs to no object, so it plays to its end whatever becomes
// of the object that asked for it (a monster that dies, an effect that removes itself).
//
// Beds: the music and the ambience, one of each at a time, made by a stream as they play.
// A scene asks for its bed by name when it starts (BackgroundSound); the bed playing under
// that name already carries on across the scene change, another one cross-fades in, and a
// bed no new scene asks for fades out.
#include <functional>
#include <glm/vec3.hpp>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/audio/Mixer.h"
#include "platform/audio/Spatial.h"
#include "platform/core/EngineModule.h"

class Audio : public EngineModule {
public:
    static constexpr int kOutputRate = 44100;
    static constexpr float kBedFadeSeconds = 2.0f;
    static constexpr float kLoopFadeInSeconds = 0.02f;

    explicit Audio(bool silent = false);
    ~Audio() override;
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    static Audio* current() { return current_; }

    bool hasDevice() const { return device_ != 0; }
    // Samples a second the mixer is asked for (the device's, or kOutputRate without one).
    int outputRate() const { return rate_; }
    Mixer& mixer() { return mixer_; }
    void setPaused(bool paused);
    bool paused() const;
    void setVolume(float volume) { mixer_.setMasterVolume(volume); }
    void setBusVolume(Bus bus, float volume) { mixer_.setBusVolume(bus, volume); }
    void setMuted(bool muted) { mixer_.setMuted(muted); }

    // Real seconds since start-up, not counting time paused. Runs with or without an Audio.
    static double clock();
    // Waits until a device being closed is closed and SDL's audio is shut down.
    static void finishClosing();

    // A voice owned by its caller, who stops it (AudioSource). With a point it is placed.
    struct Play {
        float volume = 1.0f;
        bool loop = false;
        Bus bus = Bus::Effects;
        float pitch = 1.0f;
        std::optional<glm::vec3> at;
        Rolloff rolloff{};
    };
    Mixer::VoiceId start(AudioClipRef clip, const Play& play);
    // Moves a placed voice (its gain follows at the next render step).
    void moveVoice(Mixer::VoiceId voice, const glm::vec3& position);
    void stopVoice(Mixer::VoiceId voice);

    // Plays a clip once at a point on a detached, placed voice. Returns the voice, 0 when
    // nothing plays (no clip, or no Audio).
    static Mixer::VoiceId playAt(AudioClipRef clip, const glm::vec3& position, float volume = 1.0f,
                                 const Rolloff& rolloff = {});
    // Plays a clip once, unplaced (heard the same wherever the listener is), on a detached
    // voice of the bus.
    static Mixer::VoiceId playOnce(AudioClipRef clip, float volume = 1.0f, Bus bus = Bus::Effects);
    // Whether a detached voice still sounds: until its clip's length has passed on the audio
    // clock, with or without a device.
    bool isPlaying(Mixer::VoiceId voice) const;
    int detachedVoices() const { return static_cast<int>(detached_.size()); }
    // The point a detached voice was played at (null for an unplaced or unknown one).
    const glm::vec3* positionOf(Mixer::VoiceId voice) const;

    // The listener as of the last render step (or the last start of a voice), if there is one.
    const std::optional<ListenerPose>& listener() const { return listener_; }
    // The gain a sound at a point would have for that listener (1, 1 without one).
    StereoGain gainAt(const glm::vec3& position, const Rolloff& rolloff) const;

    // The bed of a bus: plays `name` (made by `make` for the output's rate when it is not
    // already playing) at volume, cross-fading from whatever the bus played before.
    using StreamMaker = std::function<std::shared_ptr<SoundStream>(int rate)>;
    void playBed(Bus bus, const std::string& name, const StreamMaker& make, float volume = 1.0f);
    // Sets the playing bed's volume, over glideSeconds (the music ducks under a jingle).
    void setBedVolume(Bus bus, float volume, float glideSeconds = 0.3f);
    // Fades the bed out if it is `name` (its owner went). Ignored while a scene unloads: the
    // next scene decides.
    void releaseBed(Bus bus, const std::string& name);
    // The name of the bed playing on a bus ("" for none) and its voice (0 for none).
    const std::string& bedName(Bus bus) const { return beds_[index(bus)].name; }
    Mixer::VoiceId bedVoice(Bus bus) const { return beds_[index(bus)].voice; }

    void render(Scene&) override { updatePlacement(); }
    void endOfFrame() override { forgetPlayedOut(); }
    void sceneUnloading(Scene&) override;
    void sceneLoaded(Scene&) override;

private:
    struct Detached {
        Mixer::VoiceId id;
        std::optional<glm::vec3> position;
        double endsAt;  // on the audio clock
    };
    struct Placed {
        Mixer::VoiceId id;
        glm::vec3 position;
        Rolloff rolloff;
    };
    struct Bed {
        std::string name;
        Mixer::VoiceId voice = 0;
        bool claimed = true;  // asked for by the scene playing now
    };
    static int index(Bus bus) { return static_cast<int>(bus); }
    Mixer::VoiceId startDetached(AudioClipRef clip, const Play& play);
    // Drops the detached voices that have played out; without a device nothing mixes them
    // out of the mixer, so they are stopped there too.
    void forgetPlayedOut();
    // Reads the listener and sets every placed voice's gain for it.
    void updatePlacement();
    void stopBed(Bed& bed);

    static void callback(void* self, unsigned char* stream, int bytes);

    static inline Audio* current_ = nullptr;
    Mixer mixer_;
    unsigned device_ = 0;
    int channels_ = 2;
    int rate_ = kOutputRate;
    bool ownsSubsystem_ = false;
    bool unloading_ = false;
    // Touched on the game's thread only.
    std::vector<Detached> detached_;
    std::vector<Placed> placed_;
    std::optional<ListenerPose> listener_;
    Bed beds_[2];
};
