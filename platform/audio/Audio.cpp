#include "platform/audio/Audio.h"

#include <SDL.h>
#ifndef __EMSCRIPTEN__
#include <dlfcn.h>
#endif

#include <algorithm>
#include <chrono>
#include <mutex>

#include "platform/core/Log.h"

namespace {
// The audio clock: steady time minus the time spent paused.
struct Clock {
    std::mutex mutex;
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
    std::chrono::steady_clock::time_point pausedAt{};
    std::chrono::steady_clock::duration pausedTotal{0};
    bool paused = false;
};
Clock& audioClock() {
    static Clock c;
    return c;
}

void setClockPaused(bool paused) {
    Clock& c = audioClock();
    std::lock_guard<std::mutex> lock(c.mutex);
    if (paused == c.paused) return;
    auto now = std::chrono::steady_clock::now();
    if (paused) {
        c.pausedAt = now;
    } else {
        c.pausedTotal += now - c.pausedAt;
    }
    c.paused = paused;
}
#ifndef __EMSCRIPTEN__
// ALSA prints its own complaints to stderr when there is no sound card; the game says it
// once in its log instead. SDL loads ALSA at run time, so reach its error hook the same way.
extern "C" void quietAlsa(const char*, int, const char*, int, const char*, ...) {}

void silenceAlsaChatter() {
    void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
    if (!alsa) return;
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler")))
        set(&quietAlsa);
    // Kept loaded: the handler must stay installed for SDL's use of the library.
}
#else
void silenceAlsaChatter() {}  // the browser's audio has no ALSA below it
#endif
}  // namespace

double Audio::clock() {
    Clock& c = audioClock();
    std::lock_guard<std::mutex> lock(c.mutex);
    auto now = c.paused ? c.pausedAt : std::chrono::steady_clock::now();
    return std::chrono::duration<double>(now - c.start - c.pausedTotal).count();
}

Audio::Audio(bool silent) {
    if (current_) Log::warning("audio", "a second Audio replaces the current one");
    current_ = this;
    if (silent) {
        Log::info("audio", "silent mode; no audio device opened");
        return;
    }
    silenceAlsaChatter();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::info("audio", "no audio device; running silent");
        return;
    }
    ownsSubsystem_ = true;
    SDL_AudioSpec want{};
    want.freq = kOutputRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &Audio::callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    device_ =
        SDL_OpenAudioDevice(nullptr, 0, &want, &have,
                            SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
    if (device_ == 0) {
        Log::info("audio", "no audio device; running silent");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        ownsSubsystem_ = false;
        return;
    }
    rate_ = have.freq;
    channels_ = have.channels;
    SDL_PauseAudioDevice(device_, audioClock().paused ? 1 : 0);
    Log::info("audio", std::string("output on ") +
                           (SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "?") +
                           " at " + std::to_string(rate_) + " Hz");
}

Audio::~Audio() {
    if (device_) SDL_CloseAudioDevice(device_);
    device_ = 0;
    if (ownsSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    if (current_ == this) current_ = nullptr;
}

void Audio::setPaused(bool paused) {
    setClockPaused(paused);
    if (device_) SDL_PauseAudioDevice(device_, paused ? 1 : 0);
}

bool Audio::paused() const {
    Clock& c = audioClock();
    std::lock_guard<std::mutex> lock(c.mutex);
    return c.paused;
}

void Audio::callback(void* self, unsigned char* stream, int bytes) {
    auto* audio = static_cast<Audio*>(self);
    int frames = bytes / static_cast<int>(sizeof(float)) / audio->channels_;
    audio->mixer_.mix(reinterpret_cast<float*>(stream), frames, audio->channels_, audio->rate_);
}

Mixer::VoiceId Audio::playAt(AudioClipRef clip, const glm::vec3& position, float volume) {
    Audio* a = current_;
    if (!a || !clip || clip->samples.empty()) return 0;
    a->forgetPlayedOut();
    double endsAt = clock() + static_cast<double>(clip->length());
    Mixer::VoiceId id = a->mixer_.play(std::move(clip), std::clamp(volume, 0.0f, 1.0f), false);
    if (id) a->detached_.push_back({id, position, endsAt});
    return id;
}

bool Audio::isPlaying(Mixer::VoiceId voice) const {
    double now = clock();
    return std::any_of(detached_.begin(), detached_.end(),
                       [&](const Detached& d) { return d.id == voice && now < d.endsAt; });
}

const glm::vec3* Audio::positionOf(Mixer::VoiceId voice) const {
    for (const Detached& d : detached_) {
        if (d.id == voice) return &d.position;
    }
    return nullptr;
}

void Audio::forgetPlayedOut() {
    double now = clock();
    std::erase_if(detached_, [&](const Detached& d) {
        if (now < d.endsAt) return false;
        if (!device_) mixer_.stop(d.id);
        return true;
    });
}

void Audio::sceneUnloading(Scene&) {
    mixer_.stopAll();
    detached_.clear();
}
