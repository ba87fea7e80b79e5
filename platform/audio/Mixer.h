#pragma once
// Mixes the playing voices into an output buffer: each voice is a clip read from its own
// position at its own rate (linear interpolation to the output rate) and scaled by its
// volume; the sum is scaled by the master volume and softly limited to -1..1. A voice that
// is not looping is dropped after its last sample. Thread-safe: the audio device's thread
// mixes while the game's thread starts and stops voices.
#include <atomic>
#include <cstdint>
#include <mutex>
#include <vector>

#include "platform/audio/AudioClip.h"

class Mixer {
public:
    using VoiceId = std::uint64_t;  // unique in the process; 0 is never a voice

    VoiceId play(AudioClipRef clip, float volume, bool loop);
    void stop(VoiceId id);
    void stopAll();
    void setVolume(VoiceId id, float volume);
    bool isActive(VoiceId id) const;
    int activeVoices() const;
    void setMasterVolume(float volume);
    float masterVolume() const;

    // Fills frames output frames of `channels` interleaved floats at outputRate.
    void mix(float* out, int frames, int channels, int outputRate);

private:
    struct Voice {
        VoiceId id;
        AudioClipRef clip;
        double position;  // in clip samples
        float volume;
        bool loop;
    };
    mutable std::mutex mutex_;
    std::vector<Voice> voices_;
    std::vector<float> scratch_;
    float master_ = 1.0f;
    static inline std::atomic<VoiceId> nextId_{1};
};
