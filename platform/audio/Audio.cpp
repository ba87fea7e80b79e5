/*
 * Plays game sound through one SDL device whose callback pulls samples from the mixer, while the
 * game starts, moves and stops voices. A clock that stands still while paused decides when
 * one-shot sounds have ended, so that works the same with no device. Positioned voices have their
 * gain refreshed on each render, and finished one-shots are dropped at frame end. On a scene
 * change sceneUnloading must come first, then the new scene's playBed calls, then sceneLoaded,
 * which fades out beds nobody asked for.
 */
#include "platform/audio/Audio.h"

#include <SDL.h>
#ifndef __EMSCRIPTEN__
#include <dlfcn.h>
#endif

#include <algorithm>
#include <chrono>
#include <mutex>
#include <thread>

#include "platform/audio/AudioListener.h"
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
    // A repeated pause would move pausedAt forward, and a repeated resume would add the same pause
    // twice.
    if (paused == c.paused) return;
    auto now = std::chrono::steady_clock::now();
    if (paused) {
        c.pausedAt = now;
    } else {
        c.pausedTotal += now - c.pausedAt;
    }
    c.paused = paused;
}
// A device being closed on a helper thread, and whether SDL's audio is shut down after.
struct DeviceCloser {
    std::thread thread;
    bool quitAfter = false;
    // Joins before shutting SDL's audio down, as the thread is still using it. Clearing the flag
    // makes a second call do nothing.
    void finish() {
        if (thread.joinable()) thread.join();
        if (quitAfter) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        quitAfter = false;
    }
    ~DeviceCloser() { finish(); }
};
DeviceCloser& closer() {
    static DeviceCloser c;
    return c;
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
    // While paused the reading is frozen at pausedAt: started at 0, paused at 10 and asked at 15,
    // it gives 10. Resuming at 15 adds 5 to the total, so at 16 it gives 11.
    auto now = c.paused ? c.pausedAt : std::chrono::steady_clock::now();
    return std::chrono::duration<double>(now - c.start - c.pausedTotal).count();
}

Audio::Audio(bool silent) {
    if (current_) Log::warning("audio", "a second Audio replaces the current one");
    current_ = this;
    mixer_.fadeStops(false);  // until a device plays the fades
    if (silent) {
        Log::info("audio", "silent mode; no audio device opened");
        return;
    }
    silenceAlsaChatter();
    // A pending close may also shut the audio subsystem down, so it must end before this object
    // starts it up.
    finishClosing();  // the last device first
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
    // Rate and channel count may differ from the request, but the sample format may not, so the
    // callback can rely on floats.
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
    mixer_.fadeStops(true);
    // SDL opens a device paused, so the callback first runs after this call, when rate_ and
    // channels_ are set. If the clock is already paused, the device stays paused too.
    SDL_PauseAudioDevice(device_, audioClock().paused ? 1 : 0);
    Log::info("audio", std::string("output on ") +
                           (SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "?") +
                           " at " + std::to_string(rate_) + " Hz");
}

Audio::~Audio() {
#ifdef __EMSCRIPTEN__
    if (device_) SDL_CloseAudioDevice(device_);
    if (ownsSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
#else
    if (device_) {
        // Paused under the device's lock: the callback has returned and is not called again,
        // so the mixer may go while SDL plays out its buffers of silence.
        SDL_PauseAudioDevice(device_, 1);
        // Assigning to a std::thread that is still joinable ends the program, so any earlier close
        // is joined first.
        finishClosing();
        // The device number is captured by value because this Audio may be gone before the thread
        // finishes.
        closer().thread = std::thread([device = device_] { SDL_CloseAudioDevice(device); });
        closer().quitAfter = ownsSubsystem_;
    } else if (ownsSubsystem_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
#endif
    device_ = 0;
    // A newer Audio may have taken over the pointer and must keep it.
    if (current_ == this) current_ = nullptr;
}

void Audio::finishClosing() {
    closer().finish();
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
    // For example, 8192 bytes are 2048 floats, or 1024 frames in stereo.
    int frames = bytes / static_cast<int>(sizeof(float)) / audio->channels_;
    audio->mixer_.mix(reinterpret_cast<float*>(stream), frames, audio->channels_, audio->rate_);
}

Mixer::VoiceId Audio::start(AudioClipRef clip, const Play& play) {
    if (!clip || clip->samples.empty()) return 0;
    Mixer::Start s;
    s.volume = std::clamp(play.volume, 0.0f, 1.0f);
    s.loop = play.loop;
    s.bus = play.bus;
    s.pitch = play.pitch;
    // A loop is cut from the middle of a sound (a hum, a heartbeat): it comes in, not on.
    if (play.loop) s.fadeInSeconds = kLoopFadeInSeconds;
    if (play.at) {
        // Before the first render there may be no listener pose yet; reading it now lets the voice
        // start with a gain for its position.
        if (!listener_) listener_ = AudioListener::currentPose();
        s.gain = gainAt(*play.at, play.rolloff);
    }
    Mixer::VoiceId id = mixer_.play(std::move(clip), s);
    if (id && play.at) placed_.push_back({id, *play.at, play.rolloff});
    return id;
}

void Audio::moveVoice(Mixer::VoiceId voice, const glm::vec3& position) {
    for (Placed& p : placed_) {
        if (p.id == voice) p.position = position;
    }
}

void Audio::stopVoice(Mixer::VoiceId voice) {
    mixer_.stop(voice);
    std::erase_if(placed_, [voice](const Placed& p) { return p.id == voice; });
}

Mixer::VoiceId Audio::startDetached(AudioClipRef clip, const Play& play) {
    forgetPlayedOut();
    // Taken before the clip is moved away. A 3 second clip at pitch 1.5 ends after 2 seconds; the
    // floor of 0.01 prevents a division by zero.
    double endsAt = clock() + static_cast<double>(clip->length()) / std::max(play.pitch, 0.01f);
    Mixer::VoiceId id = start(std::move(clip), play);
    if (id) detached_.push_back({id, play.at, endsAt});
    return id;
}

Mixer::VoiceId Audio::playAt(AudioClipRef clip, const glm::vec3& position, float volume,
                             const Rolloff& rolloff) {
    Audio* a = current_;
    if (!a || !clip || clip->samples.empty()) return 0;
    Play p;
    p.volume = volume;
    p.at = position;
    p.rolloff = rolloff;
    return a->startDetached(std::move(clip), p);
}

Mixer::VoiceId Audio::playOnce(AudioClipRef clip, float volume, Bus bus) {
    Audio* a = current_;
    if (!a || !clip || clip->samples.empty()) return 0;
    Play p;
    p.volume = volume;
    p.bus = bus;
    return a->startDetached(std::move(clip), p);
}

bool Audio::isPlaying(Mixer::VoiceId voice) const {
    double now = clock();
    return std::any_of(detached_.begin(), detached_.end(),
                       [&](const Detached& d) { return d.id == voice && now < d.endsAt; });
}

// The pointer refers into detached_, so use it before that list next changes.
const glm::vec3* Audio::positionOf(Mixer::VoiceId voice) const {
    for (const Detached& d : detached_) {
        if (d.id == voice && d.position) return &*d.position;
    }
    return nullptr;
}

StereoGain Audio::gainAt(const glm::vec3& position, const Rolloff& rolloff) const {
    return listener_ ? spatial::gainFor(*listener_, position, rolloff) : StereoGain{};
}

void Audio::forgetPlayedOut() {
    double now = clock();
    std::erase_if(detached_, [&](const Detached& d) {
        if (now < d.endsAt) return false;
        if (!device_) mixer_.stop(d.id);
        std::erase_if(placed_, [&d](const Placed& p) { return p.id == d.id; });
        return true;
    });
}

void Audio::updatePlacement() {
    listener_ = AudioListener::currentPose();
    for (const Placed& p : placed_) mixer_.setGain(p.id, gainAt(p.position, p.rolloff));
}

void Audio::playBed(Bus bus, const std::string& name, const StreamMaker& make, float volume) {
    Bed& bed = beds_[index(bus)];
    bed.claimed = true;
    // Same bed again: only the volume changes, so the music does not restart.
    if (bed.voice && bed.name == name) {
        mixer_.setVolume(bed.voice, volume, kBedFadeSeconds);
        return;
    }
    // The old bed fades out over the same 2 seconds as the new one fades in. If no stream comes
    // back, the bus is left with an empty name and a later call tries again.
    stopBed(bed);
    std::shared_ptr<SoundStream> stream = make ? make(rate_) : nullptr;
    if (!stream) return;
    Mixer::Start s;
    s.volume = std::max(volume, 0.0f);
    s.bus = bus;
    s.fadeInSeconds = kBedFadeSeconds;
    bed.voice = mixer_.play(std::move(stream), s);
    bed.name = name;
}

void Audio::setBedVolume(Bus bus, float volume, float glideSeconds) {
    if (Mixer::VoiceId v = beds_[index(bus)].voice) mixer_.setVolume(v, volume, glideSeconds);
}

void Audio::releaseBed(Bus bus, const std::string& name) {
    Bed& bed = beds_[index(bus)];
    // The name check matters when a new bed has already replaced this one: the old owner's release
    // must not stop it.
    if (unloading_ || bed.name != name) return;
    stopBed(bed);
}

// The record is cleared at once while the voice fades on in the mixer, so the bus can take a new
// bed immediately.
void Audio::stopBed(Bed& bed) {
    if (bed.voice) mixer_.stop(bed.voice, kBedFadeSeconds);
    bed.voice = 0;
    bed.name.clear();
}

void Audio::sceneUnloading(Scene&) {
    std::vector<Mixer::VoiceId> keep;
    for (Bed& bed : beds_) {
        bed.claimed = false;
        if (bed.voice) keep.push_back(bed.voice);
    }
    // A bed already fading out has voice 0 in its record, so it is not in keep and stops here with
    // the rest.
    mixer_.stopAllExcept(keep);
    detached_.clear();
    placed_.clear();
    unloading_ = true;
}

void Audio::sceneLoaded(Scene&) {
    unloading_ = false;
    for (Bed& bed : beds_) {
        // Still unclaimed means no playBed call reached this bus since the unload. The flag then
        // goes back to true until the next unload.
        if (!bed.claimed) stopBed(bed);
        bed.claimed = true;
    }
}
