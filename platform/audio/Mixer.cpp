#include "platform/audio/Mixer.h"

#include <algorithm>
#include <cmath>

Mixer::VoiceId Mixer::play(AudioClipRef clip, float volume, bool loop) {
    if (!clip || clip->samples.empty() || clip->sampleRate <= 0) return 0;
    std::lock_guard<std::mutex> lock(mutex_);
    VoiceId id = nextId_++;
    voices_.push_back({id, std::move(clip), 0.0, std::max(volume, 0.0f), loop});
    return id;
}

void Mixer::stop(VoiceId id) {
    std::lock_guard<std::mutex> lock(mutex_);
    voices_.erase(
        std::remove_if(voices_.begin(), voices_.end(), [id](const Voice& v) { return v.id == id; }),
        voices_.end());
}

void Mixer::stopAll() {
    std::lock_guard<std::mutex> lock(mutex_);
    voices_.clear();
}

void Mixer::setVolume(VoiceId id, float volume) {
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto& v : voices_) {
        if (v.id == id) v.volume = std::max(volume, 0.0f);
    }
}

bool Mixer::isActive(VoiceId id) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return std::any_of(voices_.begin(), voices_.end(), [id](const Voice& v) { return v.id == id; });
}

int Mixer::activeVoices() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return static_cast<int>(voices_.size());
}

void Mixer::setMasterVolume(float volume) {
    std::lock_guard<std::mutex> lock(mutex_);
    master_ = std::clamp(volume, 0.0f, 1.0f);
}

float Mixer::masterVolume() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return master_;
}

void Mixer::mix(float* out, int frames, int channels, int outputRate) {
    if (frames <= 0 || channels <= 0) return;
    std::lock_guard<std::mutex> lock(mutex_);
    scratch_.assign(static_cast<size_t>(frames), 0.0f);
    for (auto& v : voices_) {
        const std::vector<float>& s = v.clip->samples;
        const double n = static_cast<double>(s.size());
        const double step =
            static_cast<double>(v.clip->sampleRate) / static_cast<double>(outputRate);
        for (int f = 0; f < frames; ++f) {
            if (v.position >= n) {
                if (!v.loop) break;
                v.position = std::fmod(v.position, n);
            }
            auto i = static_cast<size_t>(v.position);
            float frac = static_cast<float>(v.position - static_cast<double>(i));
            float a = s[i];
            float b = i + 1 < s.size() ? s[i + 1] : (v.loop ? s[0] : 0.0f);
            scratch_[static_cast<size_t>(f)] += (a + (b - a) * frac) * v.volume;
            v.position += step;
        }
    }
    voices_.erase(std::remove_if(voices_.begin(), voices_.end(),
                                 [](const Voice& v) {
                                     return !v.loop && v.position >= static_cast<double>(
                                                                         v.clip->samples.size());
                                 }),
                  voices_.end());
    for (int f = 0; f < frames; ++f) {
        float x = scratch_[static_cast<size_t>(f)] * master_;
        // Transparent below 0.8, then a smooth knee that never passes 1.
        float ax = std::abs(x);
        if (ax > 0.8f) x = std::copysign(0.8f + 0.2f * std::tanh((ax - 0.8f) / 0.2f), x);
        for (int c = 0; c < channels; ++c)
            out[static_cast<size_t>(f) * static_cast<size_t>(channels) + static_cast<size_t>(c)] =
                x;
    }
}
