#pragma once
// A soft bell (frequency modulation at an inharmonic ratio whose brightness dies before the
// tone does): the occasional high note over the chords.
#include "platform/audio/music/Dsp.h"
#include "platform/audio/music/GatedVoice.h"

class BellVoice : public GatedVoice {
public:
    void start(float note, float level, float pan, float rate) {
        step_ = dsp::noteHz(note) / rate;
        gains_ = dsp::panGains(pan);
        index_ = 1.6f;
        indexKeep_ = std::exp(-1.0f / (0.35f * rate));
        begin(level, 0.004f, 1.4f, 0.0f, 0.8f, rate);
    }

    void add(float& left, float& right, float) {
        float mod = index_ * dsp::sine(modulator_.advance(step_ * 3.5f));
        index_ *= indexKeep_;
        float v = next() * dsp::sine(carrier_.advance(step_) + mod * 0.159f);
        left += v * gains_.left;
        right += v * gains_.right;
    }

private:
    dsp::Phase carrier_, modulator_;
    dsp::PanGains gains_{1.0f, 1.0f};
    float step_ = 0.0f, index_ = 0.0f, indexKeep_ = 1.0f;
};
