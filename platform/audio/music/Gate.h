#pragma once
// The level of a played note, sample by sample: on() rises from wherever the note is (so a
// note played again does not jump) along a half cosine over the attack, then settles
// towards the sustain level with the decay's time constant; off() lets it die away with the
// release's time constant until it is inaudible, when the note is free again. A note with
// no sustain ends by itself once its decay has faded it out. No step in
// it is larger than the attack or the release allows: a note never clicks on or off.
#include <cmath>

#include "platform/audio/music/Dsp.h"

class Gate {
public:
    void on(float attack, float decay, float sustain, float release, float rate) {
        attackStep_ = 1.0f / std::max(attack * rate, 1.0f);
        decayKeep_ = decay > 0.0f ? std::exp(-1.0f / (decay * rate)) : 1.0f;
        releaseKeep_ = std::exp(-1.0f / (std::max(release, 0.002f) * rate));
        sustain_ = sustain;
        from_ = level_;
        t_ = 0.0f;
        stage_ = Stage::Attack;
    }
    void off() {
        if (stage_ != Stage::Off) stage_ = Stage::Release;
    }
    bool active() const { return stage_ != Stage::Off; }
    bool releasing() const { return stage_ == Stage::Release; }
    float level() const { return level_; }

    float next() {
        switch (stage_) {
            case Stage::Off:
                return 0.0f;
            case Stage::Attack:
                t_ += attackStep_;
                if (t_ >= 1.0f) {
                    level_ = 1.0f;
                    stage_ = Stage::Decay;
                } else {
                    level_ = from_ + (1.0f - from_) * (0.5f - 0.5f * dsp::sine(0.5f * t_ + 0.25f));
                }
                break;
            case Stage::Decay:
                level_ = sustain_ + (level_ - sustain_) * decayKeep_;
                // A struck note with nothing to hold dies away by itself.
                if (sustain_ <= 0.0f && level_ < kFaded) stage_ = Stage::Release;
                break;
            case Stage::Release:
                level_ *= releaseKeep_;
                if (level_ < kSilent) {
                    level_ = 0.0f;
                    stage_ = Stage::Off;
                }
                break;
        }
        return level_;
    }

private:
    static constexpr float kSilent = 1e-4f;
    static constexpr float kFaded = 1e-3f;
    enum class Stage { Off, Attack, Decay, Release };
    Stage stage_ = Stage::Off;
    float level_ = 0.0f, from_ = 0.0f, t_ = 0.0f;
    float attackStep_ = 1.0f, decayKeep_ = 1.0f, releaseKeep_ = 0.99f, sustain_ = 1.0f;
};
