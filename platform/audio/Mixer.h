#pragma once
// Mixes the playing voices into an output buffer. A voice is a clip read from its own
// position at its own rate (linear interpolation to the output rate, times its pitch) or a
// stream that renders itself; it is scaled by its volume, its stereo gain (where it sits
// left to right and how far away), its bus's volume, the mute and the master volume. The
// sum is kept below full scale by a Limiter.
//
// Nothing changes level in a jump: every change of a voice's level (volume, gain, bus, mute,
// master) glides there over a few milliseconds, and a stopped voice fades out over
// about kStopFadeSeconds before it goes, so stopping a sound mid-note does not click. A voice that
// is not looping ends after its last sample. When nothing mixes (no audio device) set
// fadeStops(false) so stopped voices go at once instead of waiting for a fade no one plays.
//
// Thread-safe: the audio device's thread mixes while the game's thread starts, moves and
// stops voices.
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/Bus.h"
#include "platform/audio/Limiter.h"
#include "platform/audio/SoundStream.h"

class Mixer {
public:
    using VoiceId = std::uint64_t;  // unique in the process; 0 is never a voice

    static constexpr float kGlideSeconds = 0.005f;    // time constant of level changes
    static constexpr float kStopFadeSeconds = 0.04f;  // a stop fades out over about this

    struct Start {
        float volume = 1.0f;
        bool loop = false;
        Bus bus = Bus::Effects;
        StereoGain gain{};
        float pitch = 1.0f;  // playback rate of a clip (2 is an octave up and twice as fast)
        float fadeInSeconds = 0.0f;  // rises from silence over about this long (0: at once)
    };

    VoiceId play(AudioClipRef clip, float volume, bool loop);
    VoiceId play(AudioClipRef clip, const Start& start);
    VoiceId play(std::shared_ptr<SoundStream> stream, const Start& start);
    // Fades the voice out (over about fadeSeconds) and drops it; from now on it is not active.
    void stop(VoiceId id, float fadeSeconds = kStopFadeSeconds);
    void stopAll();
    // Stops every voice but those listed.
    void stopAllExcept(std::span<const VoiceId> keep);
    // The new volume is reached over about glideSeconds.
    void setVolume(VoiceId id, float volume, float glideSeconds = kGlideSeconds);
    void setGain(VoiceId id, StereoGain gain);
    void setPitch(VoiceId id, float pitch);
    // Playing and not stopped.
    bool isActive(VoiceId id) const;
    int activeVoices() const;

    void setMasterVolume(float volume);  // 0..1
    float masterVolume() const;
    void setBusVolume(Bus bus, float volume);  // 0..1
    float busVolume(Bus bus) const;
    void setMuted(bool muted);
    bool muted() const;
    void fadeStops(bool fade);

    // Fills frames output frames of `channels` interleaved floats at outputRate: left and
    // right in the first two channels (their mean on a mono output), silence in any others.
    void mix(float* out, int frames, int channels, int outputRate);

private:
    struct Voice {
        VoiceId id = 0;
        AudioClipRef clip;
        std::shared_ptr<SoundStream> stream;
        double position = 0.0;  // in clip samples
        float volume = 1.0f;
        StereoGain gain{};
        float pitch = 1.0f;
        Bus bus = Bus::Effects;
        bool loop = false;
        bool stopping = false;
        float glide = kGlideSeconds;  // time constant of its level's changes now
        bool started = false;         // has been mixed (its levels start where they belong)
        bool fadeIn = false;          // its levels start from silence
        float levelLeft = 0.0f, levelRight = 0.0f;  // the levels sounding now
    };
    VoiceId add(Voice v);
    float targetScale(const Voice& v) const;
    // Adds one voice's block to the stereo scratch; returns false when the voice is done.
    bool mixVoice(Voice& v, int frames, int outputRate);
    void readClip(Voice& v, int frames, int outputRate);

    mutable std::mutex mutex_;
    std::vector<Voice> voices_;
    std::vector<float> sum_;    // the block's stereo sum
    std::vector<float> voice_;  // one voice's stereo block
    Limiter limiter_;
    float master_ = 1.0f;
    float busVolume_[2] = {1.0f, 1.0f};
    bool muted_ = false;
    bool fadeStops_ = true;
    static inline std::atomic<VoiceId> nextId_{1};
};
