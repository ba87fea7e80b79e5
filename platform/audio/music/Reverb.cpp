/*
 * Each input sample is scaled down and fed to both ears, where four combs side by side build the
 * tail and two all-passes in turn thicken it. All of them keep their state in ring buffers, so
 * samples must arrive in order.
 */
#include "platform/audio/music/Reverb.h"

#include <algorithm>

namespace {
// Delay lengths at 44.1 kHz, mutually prime-ish so the echoes do not line up; the right ear's
// are a little longer.
constexpr int kCombLengths[4] = {1116, 1188, 1277, 1356};
constexpr int kAllPassLengths[2] = {556, 441};
constexpr int kStereoSpread = 23;
constexpr float kInputGain = 0.015f;

// Keeps the delay times at other rates: 1116 becomes 1214 at 48 kHz. At least one sample is kept,
// because process() reads the buffer unchecked.
std::vector<float> delayLine(int length44k, int rate, int spread) {
    auto n = static_cast<size_t>(std::max(1, (length44k + spread) * rate / 44100));
    return std::vector<float>(n, 0.0f);
}
}  // namespace

float Reverb::Comb::process(float x, float feedback, float damping) {
    float y = buffer[at];
    // A low-pass inside the loop, so highs fade faster with each echo.
    store = y * (1.0f - damping) + store * damping;
    buffer[at] = x + store * feedback;
    if (++at == buffer.size()) at = 0;
    return y;
}

float Reverb::AllPass::process(float x) {
    float delayed = buffer[at];
    float y = delayed - x;
    buffer[at] = x + delayed * 0.5f;
    if (++at == buffer.size()) at = 0;
    return y;
}

// Feedback stays between 0.7 and 0.98, below 1, so the tail dies away.
Reverb::Reverb(int rate, float room, float damping)
    : feedback_(0.7f + 0.28f * std::clamp(room, 0.0f, 1.0f)),
      damping_(std::clamp(damping, 0.0f, 1.0f) * 0.4f) {
    for (int ear = 0; ear < 2; ++ear) {
        for (int i = 0; i < 4; ++i)
            combs_[ear][i].buffer = delayLine(kCombLengths[i], rate, ear * kStereoSpread);
        for (int i = 0; i < 2; ++i)
            allPasses_[ear][i].buffer = delayLine(kAllPassLengths[i], rate, ear * kStereoSpread);
    }
}

void Reverb::process(float in, float& left, float& right) {
    float x = in * kInputGain;
    float out[2];
    for (int ear = 0; ear < 2; ++ear) {
        float sum = 0.0f;
        for (Comb& c : combs_[ear]) sum += c.process(x, feedback_, damping_);
        for (AllPass& a : allPasses_[ear]) sum = a.process(sum);
        out[ear] = sum;
    }
    left += out[0];
    right += out[1];
}
