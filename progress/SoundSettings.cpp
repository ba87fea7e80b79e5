/*
 * Keeps the volumes and the mute in the save and copies them to the audio when they differ from
 * what was last applied. Volumes are clamped both when written and when read, so an out-of-range
 * number put in the save by another writer still reaches the buses within 0..1.
 */
#include "progress/SoundSettings.h"

#include <algorithm>

#include "platform/audio/Audio.h"
#include "platform/store/Prefs.h"
#include "vocab/SaveKeys.h"

namespace {
float savedVolume(const char* key, float fallback) {
    if (!Prefs::hasKey(key)) return fallback;
    return std::clamp(Prefs::getFloat(key), 0.0f, 1.0f);
}
}  // namespace

float SoundSettings::musicVolume() {
    return savedVolume(savekey::kMusicvolume, kDefaultMusic);
}

float SoundSettings::effectsVolume() {
    return savedVolume(savekey::kSoundvolume, kDefaultEffects);
}

bool SoundSettings::muted() {
    return Prefs::hasKey(savekey::kMute) && Prefs::getInt(savekey::kMute) != 0;
}

void SoundSettings::setMusicVolume(float volume) {
    Prefs::setFloat(savekey::kMusicvolume, std::clamp(volume, 0.0f, 1.0f));
}

void SoundSettings::setEffectsVolume(float volume) {
    Prefs::setFloat(savekey::kSoundvolume, std::clamp(volume, 0.0f, 1.0f));
}

void SoundSettings::setMuted(bool muted) {
    Prefs::setInt(savekey::kMute, muted ? 1 : 0);
}

void SoundSettings::apply(Audio& audio) {
    audio.setBusVolume(Bus::Music, musicVolume());
    audio.setBusVolume(Bus::Effects, effectsVolume());
    audio.setMuted(muted());
}

void SoundSettings::applyChanges() {
    Audio* audio = Audio::current();
    if (!audio || !Prefs::store()) return;
    float music = musicVolume(), effects = effectsVolume();
    int mute = muted() ? 1 : 0;
    // The audio pointer is compared too, so a new Audio gets the values even if none of them
    // changed. The starting -1 equals no clamped volume and no 0 or 1 mute.
    if (audio == appliedTo_ && music == music_ && effects == effects_ && mute == muted_) return;
    apply(*audio);
    appliedTo_ = audio;
    music_ = music;
    effects_ = effects;
    muted_ = mute;
}
