#pragma once
// A plucked string (a delay line one period long, fed back through a gentle low-pass, so the
// tone rings and darkens as it dies): the arpeggios' harp. The pluck is a burst of softened
// noise, and the string is let go (damped out within a second) when its note ends.
#include <array>
#include <cstddef>

#include "platform/audio/music/Dsp.h"
#include "platform/audio/music/GatedVoice.h"

class PluckVoice : public GatedVoice {
public:
    // brightness 0..1: how bright the pluck is.
    void start(float note, float level, float pan, float brightness, float rate,
               dsp::Noise& noise) {
        float period = rate / dsp::noteHz(note);
        // Averaging each sample with the one after it takes half a sample off the loop; an
        // all-pass adds the fraction left, so the string is in tune with the pad.
        float whole = std::floor(period + 0.5f - 0.1f);
        length_ = static_cast<std::size_t>(std::clamp(whole, 2.0f, static_cast<float>(kMax - 1)));
        float fraction = period + 0.5f - static_cast<float>(length_);
        allpass_ = (1.0f - fraction) / (1.0f + fraction);
        dsp::LowPass soften;
        soften.setCutoff(600.0f + 2600.0f * brightness, rate);
        float mean = 0.0f;
        for (std::size_t i = 0; i < length_; ++i) {
            line_[i] = soften.process(noise.next());
            mean += line_[i];
        }
        mean /= static_cast<float>(length_);
        for (std::size_t i = 0; i < length_; ++i) line_[i] -= mean;
        at_ = 0;
        apIn_ = apOut_ = 0.0f;
        gains_ = dsp::panGains(pan);
        begin(level * 1.6f, 0.005f, 0.0f, 1.0f, 0.12f, rate);
    }

    void add(float& left, float& right, float) {
        std::size_t following = at_ + 1 == length_ ? 0 : at_ + 1;
        float y = line_[at_];
        float averaged = 0.4985f * (y + line_[following]);
        // Fractional delay: first-order all-pass.
        float tuned = allpass_ * averaged + apIn_ - allpass_ * apOut_;
        apIn_ = averaged;
        apOut_ = tuned;
        line_[at_] = tuned;
        at_ = following;
        float v = y * next();
        left += v * gains_.left;
        right += v * gains_.right;
    }

private:
    static constexpr std::size_t kMax = 1024;
    std::array<float, kMax> line_{};
    std::size_t length_ = 100, at_ = 0;
    float allpass_ = 0.0f, apIn_ = 0.0f, apOut_ = 0.0f;
    dsp::PanGains gains_{1.0f, 1.0f};
};
