/*
 * Plays a clip on a voice of the current Audio and keeps its own record of start time, pitch and
 * looping, from which isPlaying and time answer without asking the mixer. play copies the public
 * fields at the start; after that lateUpdate passes on volume and pitch only where they differ
 * from what was last sent, and a spatial source's position on each call.
 */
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
    // Set before the check for a device, so the source counts as playing even when no voice is
    // started.
    startedAt_ = Audio::clock();
    sentVolume_ = std::clamp(volume, 0.0f, 1.0f);
    // The same floor as the mixer's, so the time worked out here runs at the rate the voice is
    // read at.
    sentPitch_ = std::max(pitch, 0.01f);
    Audio* a = Audio::current();
    if (!a) return;
    Audio::Play p;
    p.volume = sentVolume_;
    p.loop = loop;
    p.bus = bus;
    p.pitch = sentPitch_;
    if (spatial) p.at = transform().position();
    p.rolloff = rolloff;
    voice_ = a->start(clip, p);
}

void AudioSource::stop() {
    if (voice_) {
        if (Audio* a = Audio::current()) a->stopVoice(voice_);
    }
    voice_ = 0;
    startedAt_ = -1.0;
    playingClip_.reset();
}

bool AudioSource::isPlaying() const {
    if (startedAt_ < 0.0 || !playingClip_) return false;
    if (loopingClip_) return true;
    return (Audio::clock() - startedAt_) * static_cast<double>(sentPitch_) <
           static_cast<double>(playingClip_->length());
}

float AudioSource::time() const {
    if (!isPlaying()) return 0.0f;
    double t = (Audio::clock() - startedAt_) * static_cast<double>(sentPitch_);
    double len = static_cast<double>(playingClip_->length());
    // At pitch 1, a looping clip of 2 s started 5 s ago gives fmod(5, 2) = 1 s.
    return static_cast<float>(loopingClip_ && len > 0.0 ? std::fmod(t, len) : t);
}

Mixer::VoiceId AudioSource::playOneShot(AudioClipRef oneShot, float volumeScale) const {
    float v = volume * volumeScale;
    if (spatial) return Audio::playAt(std::move(oneShot), transform().position(), v, rolloff);
    Mixer::VoiceId id = Audio::playOnce(std::move(oneShot), v, bus);
    return id;
}

void AudioSource::onEnable() {
    if (playOnAwake) play();
    if (oneShotOnAwake) playOneShot(clip);
}

void AudioSource::onDisable() {
    stop();
}

void AudioSource::lateUpdate() {
    if (!voice_) return;
    Audio* a = Audio::current();
    if (!a) return;
    float v = std::clamp(volume, 0.0f, 1.0f);
    if (v != sentVolume_) {
        a->mixer().setVolume(voice_, v);
        sentVolume_ = v;
    }
    float p = std::max(pitch, 0.01f);
    if (p != sentPitch_) {
        a->mixer().setPitch(voice_, p);
        sentPitch_ = p;
    }
    if (spatial) a->moveVoice(voice_, transform().position());
}
