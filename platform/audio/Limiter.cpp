/*
 * Goes over a block twice: backwards to find the gain each frame may have, then forwards to apply
 * it. gain_ and hold_ carry over, so a hold or release runs on across blocks.
 */
#include "platform/audio/Limiter.h"

#include <algorithm>
#include <cmath>

void Limiter::process(float* stereo, int frames, int rate) {
    if (frames <= 0 || rate <= 0) return;
    const auto n = static_cast<size_t>(frames);
    wanted_.resize(n);
    // What each frame allows, then ramps down ahead of every peak (from the block's end back).
    const float attackStep = 1.0f / (kAttackSeconds * static_cast<float>(rate));
    float next = 1.0f;
    for (size_t i = n; i-- > 0;) {
        float peak = std::max(std::abs(stereo[2 * i]), std::abs(stereo[2 * i + 1]));
        float allowed = peak > kCeiling ? kCeiling / peak : 1.0f;
        // The gain may be at most one step above that of the frame after it, which forms the ramp.
        // At 48,000 a second a step is 1/72, so a peak allowing 0.5 is led up to over 36 frames.
        next = std::min(allowed, next + attackStep);
        wanted_[i] = next;
    }
    const float release = 1.0f - std::exp(-1.0f / (kReleaseSeconds * static_cast<float>(rate)));
    const int holdFrames = static_cast<int>(kHoldSeconds * static_cast<float>(rate));
    for (size_t i = 0; i < n; ++i) {
        if (wanted_[i] < gain_) {
            gain_ = wanted_[i];
            hold_ = holdFrames;
        } else if (hold_ > 0) {
            --hold_;
        } else {
            gain_ += (wanted_[i] - gain_) * release;
            if (wanted_[i] - gain_ < 1e-6f) gain_ = wanted_[i];  // arrived: no endless creep
        }
        stereo[2 * i] *= gain_;
        stereo[2 * i + 1] *= gain_;
    }
}
