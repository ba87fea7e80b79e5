#pragma once
// A brush on a snare's skin, barely there: a short hiss of high noise for the pulse.
#include "platform/audio/music/Dsp.h"
#include "platform/audio/music/GatedVoice.h"

class BrushVoice : public GatedVoice {
public:
    void start(float level, float pan, float rate) {
        gains_ = dsp::panGains(pan);
        low_.setCutoff(9000.0f, rate);
        high_.setCutoff(3500.0f, rate);
        begin(level, 0.002f, 0.045f, 0.0f, 0.03f, rate);
    }

    void add(float& left, float& right, float, dsp::Noise& noise) {
        float n = low_.process(noise.next());
        float v = next() * (n - high_.process(n));
        left += v * gains_.left;
        right += v * gains_.right;
    }

private:
    dsp::LowPass low_, high_;
    dsp::PanGains gains_{1.0f, 1.0f};
};
