/*
 * Renders stereo ambience sample by sample: a drone shared by both ears, filtered noise for each
 * ear, and one water drop at a time fed through a crossed echo. render() drives it, calling
 * slowChanges() every kSlowEvery samples, startDrop() when untilDrop_ runs out and dropSample()
 * for each frame. The state lives in members, so successive blocks join without a break, and the
 * timing follows the rate given to the constructor.
 */
#include "platform/audio/music/AmbienceStream.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr int kSlowEvery = 64;  // samples between updates of the slow movements
constexpr float kDropAttack = 0.001f, kDropDecay = 0.045f, kDropLife = 0.35f;
constexpr float kEchoFeedback = 0.38f;
}  // namespace

AmbienceStream::AmbienceStream(const Ambience& settings, int rate)
    : settings_(settings),
      rate_(static_cast<float>(rate)),
      wind_{Wind(settings.seed * 3u + 1u), Wind(settings.seed * 3u + 2u)},
      chance_(settings.seed * 3u + 3u),
      untilDrop_(1.5f) {
    for (auto& e : echo_) {
        // Twice the echo time leaves room for the right ear's extra 613 samples: at 0.23 s and
        // 22050 Hz the line holds 10143 and the longer delay is 5684. At least one element keeps
        // the modulo in render() off zero.
        e.assign(static_cast<size_t>(std::max(1.0f, settings_.echoSeconds * rate_ * 2.0f)), 0.0f);
    }
    for (auto& t : echoTone_) t.setCutoff(2500.0f, rate_);
    for (auto& w : wind_) w.floor.setCutoff(70.0f, rate_);
    drop_.age = kDropLife;
    slowChanges();
}

// The wind's gusts drift towards new strengths and its band breathes up and down; the drone
// swells and fades over half a minute.
void AmbienceStream::slowChanges() {
    float sweep = dsp::sine(sweep_.advance(kSlowEvery / (41.0f * rate_)));
    for (int ear = 0; ear < 2; ++ear) {
        Wind& w = wind_[ear];
        // Each update covers 64 samples, so this chance gives each ear a new target about every 3
        // s on average.
        if (chance_.chance(kSlowEvery / (3.0f * rate_)))
            w.gustTarget = chance_.uniform(0.25f, 1.0f);
        w.gust += (w.gustTarget - w.gust) * (kSlowEvery / (2.5f * rate_));
        float hz = settings_.windHz * (1.0f + 0.35f * sweep * (ear == 0 ? 1.0f : -1.0f)) *
                   (0.7f + 0.6f * w.gust);
        for (auto& lp : w.body) lp.setCutoff(hz, rate_);
    }
}

void AmbienceStream::startDrop() {
    drop_.step = chance_.uniform(1100.0f, 2300.0f) / rate_;
    // After 0.02 s the pitch has grown 1.6 times, 1100 Hz to about 1760 Hz, and dropSample() stops
    // applying the factor.
    drop_.rise = std::pow(1.6f, 1.0f / (0.02f * rate_));  // a drop's note rises as it lands
    drop_.age = 0.0f;
    drop_.level = settings_.dropLevel * chance_.uniform(0.4f, 1.0f);
    drop_.gains = dsp::panGains(chance_.uniform(-0.8f, 0.8f));
    drop_.phase = {};
}

float AmbienceStream::dropSample() {
    if (drop_.age >= kDropLife) return 0.0f;
    float t = drop_.age;
    drop_.age += 1.0f / rate_;
    // A raised half cosine: the sine is 1 at t = 0, giving 0, and -1 at kDropAttack, giving 1, so
    // the drop starts without a click.
    float attack = t < kDropAttack ? 0.5f - 0.5f * dsp::sine(0.5f * t / kDropAttack + 0.25f) : 1.0f;
    float tail = kDropLife - t < 0.05f ? (kDropLife - t) / 0.05f : 1.0f;
    float v =
        dsp::sine(drop_.phase.advance(drop_.step)) * attack * std::exp(-t / kDropDecay) * tail;
    if (t < 0.02f) drop_.step *= drop_.rise;
    return v * drop_.level;
}

void AmbienceStream::render(float* stereo, int frames, int) {
    const float meanGap = 60.0f / std::max(settings_.dropsPerMinute, 0.01f);
    for (int f = 0; f < frames; ++f, ++sample_) {
        if (sample_ % kSlowEvery == 0) slowChanges();
        untilDrop_ -= 1.0f / rate_;
        if (untilDrop_ <= 0.0f) {
            startDrop();
            // At 7 drops a minute the mean gap is 8.57 s, so the next drop starts 3.4 to 13.7 s
            // later.
            untilDrop_ = meanGap * chance_.uniform(0.4f, 1.6f);
        }
        float swell = 0.8f + 0.2f * dsp::sine(breath_.advance(1.0f / (33.0f * rate_)));
        float drone = dsp::sine(drone_[0].advance(settings_.droneHz / rate_)) +
                      0.5f * dsp::sine(drone_[1].advance(1.5f * settings_.droneHz / rate_)) +
                      0.3f * dsp::sine(drone_[2].advance(2.006f * settings_.droneHz / rate_));
        drone *= settings_.droneLevel * swell;
        float drop = dropSample();
        for (int ear = 0; ear < 2; ++ear) {
            Wind& w = wind_[ear];
            float band = w.body[1].process(w.body[0].process(w.noise.next()));
            band -= w.floor.process(band);
            float air = band * settings_.windLevel * w.gust * 4.0f;
            float dry = ear == 0 ? drop * drop_.gains.left : drop * drop_.gains.right;
            std::vector<float>& line = echo_[ear];
            // The echo comes back from the other side, a little later on the right.
            size_t delay = static_cast<size_t>(settings_.echoSeconds * rate_) + (ear ? 613u : 0u);
            // Adding the length first keeps the unsigned subtraction from wrapping, and the cap
            // holds the delay inside a short line.
            size_t read = (echoAt_ + line.size() - std::min(delay, line.size() - 1)) % line.size();
            float back = echoTone_[ear].process(line[read]);
            float other = ear == 0 ? drop * drop_.gains.right : drop * drop_.gains.left;
            line[echoAt_] = other + back * kEchoFeedback;
            stereo[2 * f + ear] = drone + air + dry + back * 0.6f;
        }
        echoAt_ = (echoAt_ + 1) % echo_[0].size();
    }
}
