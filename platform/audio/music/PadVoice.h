#pragma once
// One note of the pad: two slightly detuned warm oscillators, one to each side, rising and
// falling slowly, so a chord sounds as a soft, wide bed.
#include "platform/audio/music/Dsp.h"
#include "platform/audio/music/GatedVoice.h"

class PadVoice : public GatedVoice {
public:
    void start(float note, float level, float rate) {
        float hz = dsp::noteHz(note);
        stepA_ = hz * 0.9971f / rate;
        stepB_ = hz * 1.0029f / rate;
        begin(level, 1.2f, 0.0f, 1.0f, 1.2f, rate);
    }

    void add(float& left, float& right, float) {
        static const dsp::Wavetable warm(
            std::array<float, 6>{1.0f, 0.45f, 0.22f, 0.1f, 0.05f, 0.02f});
        float g = next();
        left += g * warm(a_.advance(stepA_));
        right += g * warm(b_.advance(stepB_));
    }

private:
    dsp::Phase a_, b_;
    float stepA_ = 0.0f, stepB_ = 0.0f;
};
