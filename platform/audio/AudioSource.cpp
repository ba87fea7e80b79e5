#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/Audio.h"
#include "platform/core/Transform.h"

void AudioSource::play() {
    stop();
    if (!clip || clip->samples.empty()) return;
    playingClip_ = clip;
    loopingClip_ = loop;
    startedAt_ = Audio::clock();
    sentVolume_ = std::clamp(volume, 0.0f, 1.0f);
    if (Audio* a = Audio::current()) voice_ = a->mixer().play(clip, sentVolume_, loop);
}

void AudioSource::stop() {
    if (voice_) {
        if (Audio* a = Audio::current()) a->mixer().stop(voice_);
    }
    voice_ = 0;
    startedAt_ = -1.0;
    playingClip_.reset();
}

bool AudioSource::isPlaying() const {
    if (startedAt_ < 0.0 || !playingClip_) return false;
    if (loopingClip_) return true;
    return Audio::clock() - startedAt_ < static_cast<double>(playingClip_->length());
}

float AudioSource::time() const {
    if (!isPlaying()) return 0.0f;
    double t = Audio::clock() - startedAt_;
    double len = static_cast<double>(playingClip_->length());
    return static_cast<float>(loopingClip_ && len > 0.0 ? std::fmod(t, len) : t);
}

Mixer::VoiceId AudioSource::playOneShot(AudioClipRef oneShot, float volumeScale) const {
    return Audio::playAt(std::move(oneShot), transform().position(), volume * volumeScale);
}

void AudioSource::onEnable() {
    if (playOnAwake) play();
    if (oneShotOnAwake) playOneShot(clip);
}

void AudioSource::onDisable() {
    stop();
}

void AudioSource::lateUpdate() {
    float v = std::clamp(volume, 0.0f, 1.0f);
    if (voice_ && v != sentVolume_) {
        if (Audio* a = Audio::current()) a->mixer().setVolume(voice_, v);
        sentVolume_ = v;
    }
}
