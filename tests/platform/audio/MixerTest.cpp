#include "platform/audio/Mixer.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {
AudioClipRef constantClip(float value, int samples, int rate = 22050) {
    auto c = std::make_shared<AudioClip>();
    c->sampleRate = rate;
    c->samples.assign(static_cast<size_t>(samples), value);
    return c;
}
}  // namespace

// Voices add up with their volumes into every channel, are resampled to the output rate,
// and a one-shot voice ends after its last sample while a looping one wraps around.
TEST(Mixer, SumsVoicesResamplesAndEndsOneShots) {
    Mixer m;
    Mixer::VoiceId a = m.play(constantClip(0.2f, 100), 1.0f, false);  // 100 samples at 22,050
    Mixer::VoiceId b = m.play(constantClip(0.1f, 10), 2.0f, true);
    ASSERT_NE(a, 0u);
    ASSERT_NE(a, b);
    std::vector<float> out(2 * 150, -9.0f);
    m.mix(out.data(), 150, 2, 44100);  // 150 output frames = 75 clip samples of a
    EXPECT_NEAR(out[0], 0.4f, 1e-5f);
    EXPECT_NEAR(out[1], 0.4f, 1e-5f);
    EXPECT_NEAR(out[299], 0.4f, 1e-5f);
    EXPECT_TRUE(m.isActive(a));

    m.mix(out.data(), 150, 2, 44100);  // a runs out after 50 more frames
    EXPECT_NEAR(out[2 * 40], 0.4f, 1e-5f);
    EXPECT_NEAR(out[2 * 60], 0.2f, 1e-5f);
    EXPECT_FALSE(m.isActive(a));
    EXPECT_TRUE(m.isActive(b));

    m.setVolume(b, 0.5f);
    m.mix(out.data(), 10, 2, 44100);
    EXPECT_NEAR(out[0], 0.05f, 1e-5f);
    m.stop(b);
    m.mix(out.data(), 10, 2, 44100);
    EXPECT_EQ(out[0], 0.0f);
    EXPECT_EQ(m.activeVoices(), 0);
    EXPECT_EQ(m.play(nullptr, 1.0f, false), 0u);
}

TEST(Mixer, LoudSumsStayWithinFullScale) {
    Mixer m;
    for (int i = 0; i < 12; ++i) m.play(constantClip(0.9f, 64), 1.0f, false);
    std::vector<float> out(64);
    m.mix(out.data(), 64, 1, 22050);
    EXPECT_LE(out[0], 1.0f);
    EXPECT_GT(out[0], 0.95f);
    m.setMasterVolume(0.0f);
    m.play(constantClip(0.5f, 64), 1.0f, false);
    m.mix(out.data(), 64, 1, 22050);
    EXPECT_EQ(out[0], 0.0f);
}
