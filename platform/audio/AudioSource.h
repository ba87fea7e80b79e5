#pragma once
// Plays a clip on its object. play() starts the clip from the beginning (again, if it was
// playing); isPlaying() is true from play() until the clip's length has passed in real
// time (never ending while looping) or stop(), with or without an audio device. Disabling
// the component, deactivating or destroying its object stops it. Volume is 0..1 and may
// change while playing; so may the pitch.
//
// A spatial source is heard from where its object is, as the listener hears it (panned to
// its side, quieter further away, see Spatial.h); the others (the interface, the player's
// own jingles) sound the same wherever the listener is.
#include "platform/audio/AudioClip.h"
#include "platform/audio/Bus.h"
#include "platform/audio/Mixer.h"
#include "platform/audio/Spatial.h"
#include "platform/core/Component.h"

class AudioSource : public Component {
public:
    AudioSource() = default;
    explicit AudioSource(AudioClipRef c, float v = 1.0f, bool l = false)
        : clip(std::move(c)), volume(v), loop(l) {}

    AudioClipRef clip;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    bool playOnAwake = false;  // plays when it becomes active and enabled
    // Plays its clip once on a detached voice when it becomes active and enabled, so the
    // sound rings on after the object is gone (an effect that removes itself).
    bool oneShotOnAwake = false;
    bool spatial = false;
    Rolloff rolloff{};
    Bus bus = Bus::Effects;

    void play();
    void stop();
    bool isPlaying() const;
    // Seconds into the clip (0 when not playing).
    float time() const;
    // Plays a clip once over whatever this source plays, on a detached voice at the object's
    // position (placed there when the source is spatial, see Audio::playAt): it plays to its
    // end even if the object goes at once. Not tracked by isPlaying; returns the voice (0
    // when nothing plays).
    Mixer::VoiceId playOneShot(AudioClipRef oneShot, float volumeScale = 1.0f) const;

    void onEnable() override;
    void onDisable() override;
    void lateUpdate() override;
    void onDestroy() override { stop(); }

private:
    Mixer::VoiceId voice_ = 0;
    double startedAt_ = -1.0;
    float sentVolume_ = 1.0f;
    float sentPitch_ = 1.0f;
    bool loopingClip_ = false;
    AudioClipRef playingClip_;
};
