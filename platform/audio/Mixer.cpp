/*
 * Sums the voices block by block in stereo, limits the sum and writes it to the output. The play
 * overloads build a Voice and add gives it its id; the setters only store targets, and mixVoice
 * moves each voice's levels towards them sample by sample. A fading stop marks the voice, which
 * makes its target 0, and mix erases it once it is inaudible or its clip has run out. targetScale,
 * mixVoice and readClip expect mutex_ to be held already, while add takes it itself and so must
 * not be called under it.
 */
#include "platform/audio/Mixer.h"

#include <algorithm>
#include <cmath>

namespace {
// Below this a fading voice is inaudible (-80 dB) and goes.
constexpr float kSilent = 1e-4f;

// The part of the way to its target a level covers each sample, for a time constant.
float glideStep(float seconds, int rate) {
    // The level covers 1 - 1/e (63 %) of its way in `seconds` whatever the rate: 0.005 s at 48,000
    // is 240 samples and gives a step of about 0.0042.
    return 1.0f - std::exp(-1.0f / (seconds * static_cast<float>(rate)));
}

// A glide's time constant: a level covers 98 % of its way in `seconds` (four constants),
// never faster than the click-free minimum.
float timeConstant(float seconds) {
    // 0.04 s gives 0.01 s; anything below 0.02 s, 0 included, gives the minimum, which also keeps
    // glideStep from dividing by zero.
    return std::max(seconds * 0.25f, Mixer::kGlideSeconds);
}

// The flag makes mixVoice start the levels at 0, and the glide sets how fast they rise from there.
void fadeFrom(auto& voice, float fadeInSeconds) {
    if (fadeInSeconds <= 0.0f) return;
    voice.fadeIn = true;
    voice.glide = timeConstant(fadeInSeconds);
}

}  // namespace

Mixer::VoiceId Mixer::add(Voice v) {
    std::lock_guard<std::mutex> lock(mutex_);
    v.id = nextId_++;
    VoiceId id = v.id;
    voices_.push_back(std::move(v));
    return id;
}

Mixer::VoiceId Mixer::play(AudioClipRef clip, float volume, bool loop) {
    Start s;
    s.volume = volume;
    s.loop = loop;
    return play(std::move(clip), s);
}

Mixer::VoiceId Mixer::play(AudioClipRef clip, const Start& start) {
    // An empty clip would leave readClip nothing to wrap by, and a rate of 0 would keep its
    // position from moving, so neither becomes a voice.
    if (!clip || clip->samples.empty() || clip->sampleRate <= 0) return 0;
    Voice v;
    v.clip = std::move(clip);
    // Only a floor, unlike the bus and master volumes: a voice may be louder than 1, and the
    // limiter deals with the sum.
    v.volume = std::max(start.volume, 0.0f);
    v.loop = start.loop;
    v.bus = start.bus;
    v.gain = start.gain;
    // Kept above zero so that the position moves forward and a voice that does not loop comes to
    // its end.
    v.pitch = std::max(start.pitch, 0.01f);
    fadeFrom(v, start.fadeInSeconds);
    return add(std::move(v));
}

Mixer::VoiceId Mixer::play(std::shared_ptr<SoundStream> stream, const Start& start) {
    if (!stream) return 0;
    Voice v;
    v.stream = std::move(stream);
    v.volume = std::max(start.volume, 0.0f);
    // A stream has no end that the mixer knows of, so it plays until it is stopped.
    v.loop = true;
    v.bus = start.bus;
    v.gain = start.gain;
    fadeFrom(v, start.fadeInSeconds);
    return add(std::move(v));
}

void Mixer::stop(VoiceId id, float fadeSeconds) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!fadeStops_) {
        std::erase_if(voices_, [id](const Voice& v) { return v.id == id; });
        return;
    }
    for (auto& v : voices_) {
        if (v.id != id) continue;
        // The voice stays in the list for mixVoice to fade, but isActive and activeVoices leave it
        // out from here on.
        v.stopping = true;
        v.glide = timeConstant(fadeSeconds);
    }
}

void Mixer::stopAll() {
    stopAllExcept({});
}

void Mixer::stopAllExcept(std::span<const VoiceId> keep) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto kept = [keep](const Voice& v) {
        return std::find(keep.begin(), keep.end(), v.id) != keep.end();
    };
    if (!fadeStops_) {
        std::erase_if(voices_, [&](const Voice& v) { return !kept(v); });
        return;
    }
    for (auto& v : voices_) {
        if (kept(v)) continue;
        v.stopping = true;
        v.glide = timeConstant(kStopFadeSeconds);
    }
}

void Mixer::setVolume(VoiceId id, float volume, float glideSeconds) {
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto& v : voices_) {
        // A stopping voice is passed over, since a new glide would change the pace of its
        // fade-out.
        if (v.id != id || v.stopping) continue;
        v.volume = std::max(volume, 0.0f);
        v.glide = timeConstant(glideSeconds);
    }
}

void Mixer::setGain(VoiceId id, StereoGain gain) {
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto& v : voices_) {
        if (v.id == id) v.gain = gain;
    }
}

void Mixer::setPitch(VoiceId id, float pitch) {
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto& v : voices_) {
        if (v.id == id) v.pitch = std::max(pitch, 0.01f);
    }
}

bool Mixer::isActive(VoiceId id) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return std::any_of(voices_.begin(), voices_.end(),
                       [id](const Voice& v) { return v.id == id && !v.stopping; });
}

int Mixer::activeVoices() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return static_cast<int>(
        std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.stopping; }));
}

void Mixer::setMasterVolume(float volume) {
    std::lock_guard<std::mutex> lock(mutex_);
    master_ = std::clamp(volume, 0.0f, 1.0f);
}

float Mixer::masterVolume() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return master_;
}

void Mixer::setBusVolume(Bus bus, float volume) {
    std::lock_guard<std::mutex> lock(mutex_);
    busVolume_[static_cast<int>(bus)] = std::clamp(volume, 0.0f, 1.0f);
}

float Mixer::busVolume(Bus bus) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return busVolume_[static_cast<int>(bus)];
}

void Mixer::setMuted(bool muted) {
    std::lock_guard<std::mutex> lock(mutex_);
    muted_ = muted;
}

bool Mixer::muted() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return muted_;
}

void Mixer::fadeStops(bool fade) {
    std::lock_guard<std::mutex> lock(mutex_);
    fadeStops_ = fade;
}

// A volume of 0.5 on a bus at 0.5 with the master at 0.8 gives 0.2. The mute only sets the target
// to 0: voices are still read, so a sound comes back further along, not where it was muted.
float Mixer::targetScale(const Voice& v) const {
    if (v.stopping || muted_) return 0.0f;
    return v.volume * busVolume_[static_cast<int>(v.bus)] * master_;
}

// Reads a clip voice's next block, mono, into the first `frames` floats of voice_.
void Mixer::readClip(Voice& v, int frames, int outputRate) {
    const std::vector<float>& s = v.clip->samples;
    const double n = static_cast<double>(s.size());
    // Clip samples per output sample: a 22,050 clip on a 44,100 output at pitch 1 moves by 0.5, so
    // every second output sample is halfway between two clip samples.
    const double step = static_cast<double>(v.clip->sampleRate) / static_cast<double>(outputRate) *
                        static_cast<double>(v.pitch);
    for (int f = 0; f < frames; ++f) {
        if (v.position >= n) {
            if (!v.loop) {
                // The rest has to be cleared, as voice_ may still hold samples of the voice mixed
                // before.
                std::fill(voice_.begin() + f, voice_.begin() + frames, 0.0f);
                return;
            }
            // Keeps the part of a step that went past the end, so the loop stays in time: 100.5 in
            // a clip of 100 samples becomes 0.5. It also copes with a step longer than the clip.
            v.position = std::fmod(v.position, n);
        }
        auto i = static_cast<size_t>(v.position);
        float frac = static_cast<float>(v.position - static_cast<double>(i));
        float a = s[i];
        // After the last sample comes the first one in a loop, so the seam is interpolated too;
        // otherwise it runs out towards silence.
        float b = i + 1 < s.size() ? s[i + 1] : (v.loop ? s[0] : 0.0f);
        voice_[static_cast<size_t>(f)] = a + (b - a) * frac;
        v.position += step;
    }
}

bool Mixer::mixVoice(Voice& v, int frames, int outputRate) {
    const float scale = targetScale(v);
    const float targetLeft = scale * v.gain.left, targetRight = scale * v.gain.right;
    // The first block starts right at the target, so the glide does not soften a sound's attack. A
    // voice stopped before its first block has a target of 0 and is not heard.
    if (!v.started) {
        v.started = true;
        v.levelLeft = v.fadeIn ? 0.0f : targetLeft;
        v.levelRight = v.fadeIn ? 0.0f : targetRight;
    }
    const float k = glideStep(v.glide, outputRate);
    const bool stereo = v.stream != nullptr;
    if (stereo) {
        v.stream->render(voice_.data(), frames, outputRate);
    } else {
        readClip(v, frames, outputRate);
    }
    for (int f = 0; f < frames; ++f) {
        v.levelLeft += (targetLeft - v.levelLeft) * k;
        v.levelRight += (targetRight - v.levelRight) * k;
        auto i = static_cast<size_t>(f);
        // A stream has filled voice_ with left and right pairs, a clip with single samples that go
        // to both sides.
        float l = stereo ? voice_[2 * i] : voice_[i];
        float r = stereo ? voice_[2 * i + 1] : voice_[i];
        sum_[2 * i] += l * v.levelLeft;
        sum_[2 * i + 1] += r * v.levelRight;
    }
    // Only a stopping voice goes for being quiet; one that is muted or at volume 0 must stay, as
    // it may be turned up again.
    if (v.stopping && std::max(v.levelLeft, v.levelRight) < kSilent) return false;
    // Arrived for good: no endless creep towards the target (nor denormal numbers).
    if (std::abs(v.levelLeft - targetLeft) < 1e-7f) v.levelLeft = targetLeft;
    if (std::abs(v.levelRight - targetRight) < 1e-7f) v.levelRight = targetRight;
    // Arrived: later changes (a slider moved, the mute) glide at the usual speed again.
    if (!v.stopping && std::abs(v.levelLeft - targetLeft) + std::abs(v.levelRight - targetRight) <
                           0.01f * (targetLeft + targetRight) + kSilent)
        v.glide = kGlideSeconds;
    // A clip that runs out ends its voice even in the middle of a fade.
    return stereo || v.loop || v.position < static_cast<double>(v.clip->samples.size());
}

void Mixer::mix(float* out, int frames, int channels, int outputRate) {
    if (frames <= 0 || channels <= 0 || outputRate <= 0) return;
    std::lock_guard<std::mutex> lock(mutex_);
    const auto n = static_cast<size_t>(frames);
    // The voices add into sum_, so it has to start at zero; voice_ is only sized, because each
    // voice overwrites the part it uses.
    sum_.assign(2 * n, 0.0f);
    voice_.resize(2 * n);
    std::erase_if(voices_, [&](Voice& v) { return !mixVoice(v, frames, outputRate); });
    limiter_.process(sum_.data(), frames, outputRate);
    const auto ch = static_cast<size_t>(channels);
    for (size_t f = 0; f < n; ++f) {
        float l = sum_[2 * f], r = sum_[2 * f + 1];
        float* frame = out + f * ch;
        if (ch == 1) {
            // The mean of two values within the limiter's ceiling is within it too, which their
            // sum might not be.
            frame[0] = 0.5f * (l + r);
            continue;
        }
        frame[0] = l;
        frame[1] = r;
        for (size_t c = 2; c < ch; ++c) frame[c] = 0.0f;
    }
}
