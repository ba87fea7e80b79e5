#pragma once
// The bass: a round low tone with a soft start, held and then leaning back a little.
#include "platform/audio/music/Dsp.h"
#include "platform/audio/music/GatedVoice.h"

class BassVoice : public GatedVoice {
public:
    void start(float note, float level, float rate) {
        step_ = dsp::noteHz(note) / rate;
        begin(level, 0.02f, 0.7f, 0.6f, 0.25f, rate);
    }

    void add(float& left, float& right, float) {
        static const dsp::Wavetable round(std::array<float, 3>{1.0f, 0.3f, 0.08f});
        float v = next() * round(phase_.advance(step_));
        left += v;
        right += v;
    }

private:
    dsp::Phase phase_;
    float step_ = 0.0f;
};
