#pragma once
// The melody's voice: a soft, breathy flute-like tone that swells in, with a vibrato that
// comes in as a note is held.
#include "platform/audio/music/Dsp.h"
#include "platform/audio/music/GatedVoice.h"

class LeadVoice : public GatedVoice {
public:
    void start(float note, float level, float rate) {
        step_ = dsp::noteHz(note) / rate;
        vibratoStep_ = 5.0f / rate;
        held_ = 0.0f;
        breath_.setCutoff(1800.0f, rate);
        begin(level, 0.08f, 1.5f, 0.75f, 0.35f, rate);
    }

    void add(float& left, float& right, float rate, dsp::Noise& noise) {
        static const dsp::Wavetable flute(std::array<float, 3>{1.0f, 0.12f, 0.04f});
        held_ += 1.0f / rate;
        float depth = 0.004f * std::min(1.0f, std::max(0.0f, held_ - 0.25f) * 2.0f);
        float wobble = 1.0f + depth * dsp::sine(vibrato_.advance(vibratoStep_));
        float tone = flute(phase_.advance(step_ * wobble)) + 0.05f * breath_.process(noise.next());
        float v = next() * tone;
        left += v * 0.9f;
        right += v * 1.1f;
    }

private:
    dsp::Phase phase_, vibrato_;
    dsp::LowPass breath_;
    float step_ = 0.0f, vibratoStep_ = 0.0f, held_ = 0.0f;
};
