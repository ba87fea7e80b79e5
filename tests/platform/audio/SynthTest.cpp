#include "platform/audio/Synth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/audio/Envelope.h"
#include "tests/support/SoundMeasures.h"

// A note's envelope starts and ends in silence and never moves faster than its attack and
// release allow, so a note switched on or off mid-cycle does not click.
TEST(Envelope, StartsAndEndsInSilenceWithBoundedSteps) {
    constexpr float kRate = 44100.0f;
    const Envelope cases[] = {{0.005f, 0.0f, 0.02f, 0.5f},
                              {0.006f, 0.12f, 0.02f, 0.4f},
                              {1.5f, 0.0f, 2.0f, 6.0f},
                              {0.01f, 0.0f, 0.5f, 0.2f}};  // release longer than the note
    for (const Envelope& e : cases) {
        SCOPED_TRACE(std::to_string(e.attack) + " " + std::to_string(e.length));
        EXPECT_EQ(e.at(0.0f), 0.0f);
        EXPECT_EQ(e.at(e.length), 0.0f);
        EXPECT_EQ(e.at(-1.0f), 0.0f);
        float fastest = 3.1416f / (2.0f * std::min({e.attack, e.release, e.length}) * kRate);
        float previous = 0.0f, peak = 0.0f;
        for (float t = 0.0f; t <= e.length + 0.01f; t += 1.0f / kRate) {
            float v = e.at(t);
            EXPECT_LE(std::abs(v - previous), fastest * 1.01f + 1e-6f) << t;
            peak = std::max(peak, v);
            previous = v;
        }
        EXPECT_GT(peak, 0.5f);
    }
}

// The chimes' notes start as struck bars, not switched tones: at each note's onset almost
// none of the sound's energy lies above its partials (a click splatters energy there), as
// little as in the ringing between onsets.
TEST(Synth, ChimesStartEachNoteWithoutAClick) {
    const struct {
        const char* name;
        AudioClipRef clip;
        std::vector<float> onsets;
    } chimes[] = {{"pickupChime", Synth::pickupChime(), {0.0f, 0.08f, 0.16f}},
                  {"arrivalChime", Synth::arrivalChime(), {0.0f, 0.1f, 0.2f, 0.3f}}};
    for (const auto& c : chimes) {
        for (float t : c.onsets) {
            SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(t));
            auto at = static_cast<size_t>(t * Synth::kRate);
            float splatter = soundcheck::highBandShare(c.clip->samples, Synth::kRate, at, 6000.0f);
            EXPECT_LT(splatter, -90.0f);  // a 2 ms linear onset measures about -65 dB
        }
    }
}
