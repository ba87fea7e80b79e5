#pragma once
// Keeps the mixer's stereo sum at or below kCeiling without bending its waveform: where the
// sum would pass the ceiling, both ears' gain is turned down just enough, reached by a short
// ramp that starts before the peak (the block being mixed is looked at as a whole, so this
// adds no delay), held for a moment, then let back up slowly. Below the ceiling it does
// nothing at all. Many loud sounds at once so come out as one louder sound, not a buzz.
//
// A peak in the first few samples of a block cannot be seen coming from the block before; the
// gain then drops at the block's start instead of ramping, still never letting it pass.
#include <vector>

class Limiter {
public:
    static constexpr float kCeiling = 0.89f;          // about -1 dB of full scale
    static constexpr float kAttackSeconds = 0.0015f;  // the longest ramp down to a peak
    static constexpr float kHoldSeconds = 0.02f;
    static constexpr float kReleaseSeconds = 0.15f;  // time constant of the way back up

    // Scales `frames` interleaved stereo frames in place.
    void process(float* stereo, int frames, int rate);
    // The gain at the end of the last block (1 when nothing was too loud).
    float gain() const { return gain_; }

private:
    std::vector<float> wanted_;  // per frame: the most gain that keeps it under the ceiling
    float gain_ = 1.0f;
    int hold_ = 0;  // frames left before the gain may rise
};
