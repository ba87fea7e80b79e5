#include "platform/audio/Mixer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "platform/audio/Limiter.h"
#include "tests/support/SoundMeasures.h"

namespace {
AudioClipRef constantClip(float value, int samples, int rate = 22050) {
    auto c = std::make_shared<AudioClip>();
    c->sampleRate = rate;
    c->samples.assign(static_cast<size_t>(samples), value);
    return c;
}

// A stream that plays a constant pair, different in each ear.
struct PairStream : SoundStream {
    float left, right;
    PairStream(float l, float r) : left(l), right(r) {}
    void render(float* stereo, int frames, int) override {
        for (int f = 0; f < frames; ++f) {
            stereo[2 * f] = left;
            stereo[2 * f + 1] = right;
        }
    }
};
}  // namespace

// Voices add up with their volumes, are resampled to the output rate, and a one-shot voice
// ends after its last sample while a looping one wraps around.
TEST(Mixer, SumsVoicesResamplesAndEndsOneShots) {
    Mixer m;
    m.fadeStops(false);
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

    m.setPitch(b, 2.0f);  // a looping constant sounds the same at any rate
    m.mix(out.data(), 10, 2, 44100);
    EXPECT_NEAR(out[0], 0.2f, 1e-5f);
    m.stop(b);  // nothing plays fades here: it goes at once
    EXPECT_EQ(m.activeVoices(), 0);
    m.mix(out.data(), 10, 2, 44100);
    EXPECT_EQ(out[0], 0.0f);
    EXPECT_EQ(m.play(nullptr, 1.0f, false), 0u);
}

// Every change of level glides there within a few milliseconds, without a jump a listener
// would hear as a click: the volume, the stereo gain, the bus, the mute, the master, a stop.
TEST(Mixer, LevelChangesAndStopsGlideWithoutClicks) {
    const struct {
        const char* what;
        std::function<void(Mixer&, Mixer::VoiceId)> change;
        float left, right;  // where the output settles
    } cases[] = {
        {"volume", [](Mixer& m, Mixer::VoiceId v) { m.setVolume(v, 0.25f); }, 0.125f, 0.125f},
        {"gain",
         [](Mixer& m, Mixer::VoiceId v) {
             m.setGain(v, {0.0f, 1.0f});
         },
         0.0f, 0.5f},
        {"bus", [](Mixer& m, Mixer::VoiceId) { m.setBusVolume(Bus::Effects, 0.0f); }, 0, 0},
        {"music bus", [](Mixer& m, Mixer::VoiceId) { m.setBusVolume(Bus::Music, 0.0f); }, 0.5f,
         0.5f},
        {"mute", [](Mixer& m, Mixer::VoiceId) { m.setMuted(true); }, 0.0f, 0.0f},
        {"master", [](Mixer& m, Mixer::VoiceId) { m.setMasterVolume(0.5f); }, 0.25f, 0.25f},
        {"stop", [](Mixer& m, Mixer::VoiceId v) { m.stop(v); }, 0.0f, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Mixer m;
        Mixer::VoiceId v = m.play(constantClip(0.5f, 64), 1.0f, true);
        auto before = soundcheck::render(m, 0.01f);
        EXPECT_NEAR(before.back(), 0.5f, 1e-5f);  // a voice starts at its level at once
        c.change(m, v);
        auto after = soundcheck::render(m, 0.25f);
        auto left = soundcheck::channel(after, 2, 0), right = soundcheck::channel(after, 2, 1);
        // From 0.5 to 0 in one sample would be a step of 0.5.
        EXPECT_LT(soundcheck::maxStep(left), 0.01f);
        EXPECT_LT(soundcheck::maxStep(right), 0.01f);
        EXPECT_LT(std::abs(left[0] - before[before.size() - 2]), 0.01f);
        EXPECT_NEAR(left.back(), c.left, 1e-3f);
        EXPECT_NEAR(right.back(), c.right, 1e-3f);
    }
    // A stopped voice is inactive at once and leaves the mixer once faded out.
    Mixer m;
    Mixer::VoiceId v = m.play(constantClip(0.5f, 64), 1.0f, true);
    soundcheck::render(m, 0.01f);
    m.stop(v);
    EXPECT_FALSE(m.isActive(v));
    EXPECT_EQ(m.activeVoices(), 0);
    soundcheck::render(m, 0.25f);
    m.setMuted(false);
    EXPECT_EQ(soundcheck::level(soundcheck::render(m, 0.01f)).peak, 0.0f);
}

// A voice's stereo gain sets each ear's level; streams render both ears themselves and may
// rise from silence; a mono device hears the mean and extra channels stay silent.
TEST(Mixer, StereoGainsStreamsAndChannelLayouts) {
    Mixer m;
    Mixer::Start placed;
    placed.gain = {0.2f, 1.0f};
    placed.loop = true;
    m.play(constantClip(0.5f, 64), placed);
    Mixer::Start rising;
    rising.bus = Bus::Music;
    rising.fadeInSeconds = 0.5f;
    Mixer::VoiceId s = m.play(std::make_shared<PairStream>(0.1f, -0.1f), rising);
    auto first = soundcheck::render(m, 0.01f);
    EXPECT_NEAR(first[0], 0.1f, 1e-3f);  // the stream starts from silence
    EXPECT_NEAR(first[1], 0.5f, 1e-3f);
    auto later = soundcheck::render(m, 1.0f);
    EXPECT_NEAR(later[later.size() - 2], 0.2f, 1e-3f);
    EXPECT_NEAR(later.back(), 0.4f, 1e-3f);
    EXPECT_LT(soundcheck::maxStep(soundcheck::channel(later, 2, 0)), 0.001f);

    std::vector<float> six(6 * 4, -9.0f), mono(4, -9.0f);
    m.mix(six.data(), 4, 6, 44100);
    EXPECT_NEAR(six[0], 0.2f, 1e-3f);
    EXPECT_NEAR(six[1], 0.4f, 1e-3f);
    for (int c = 2; c < 6; ++c) EXPECT_EQ(six[static_cast<size_t>(c)], 0.0f);
    m.mix(mono.data(), 4, 1, 44100);
    EXPECT_NEAR(mono[0], 0.3f, 1e-3f);
    m.stop(s);
    EXPECT_FALSE(m.isActive(s));
}

// Loud sums are turned down as a whole, not bent: twelve tones in step (six times full scale)
// come out as one tone at the ceiling, without the overtones a clipped wave would have, even
// mixed in blocks shorter than the ramp to a peak; a quiet tone left alone afterwards comes
// back up to its own level.
TEST(Mixer, LoudSumsAreTurnedDownNotBent) {
    auto tone = [](float amplitude) {
        auto c = std::make_shared<AudioClip>();
        c->sampleRate = 22050;
        c->samples.resize(22050);  // 440 whole periods: it loops seamlessly
        for (size_t i = 0; i < c->samples.size(); ++i)
            c->samples[i] =
                amplitude * std::sin(6.2831853f * 440.0f * static_cast<float>(i) / 22050.0f);
        return c;
    };
    Mixer m;
    std::vector<Mixer::VoiceId> loud;
    for (int i = 0; i < 12; ++i) loud.push_back(m.play(tone(0.5f), 1.0f, true));
    m.play(tone(0.3f), 1.0f, true);
    auto held = soundcheck::channel(soundcheck::render(m, 1.0f), 2, 0);
    EXPECT_LE(soundcheck::level(held).peak, Limiter::kCeiling + 1e-6f);
    std::vector<float> tail(held.end() - 22050, held.end());
    EXPECT_NEAR(soundcheck::level(tail).rms, Limiter::kCeiling / std::sqrt(2.0f), 0.01f);
    // A clipped sine's third overtone alone is about 10 dB below it.
    EXPECT_LT(soundcheck::highBandShare(held, 44100, held.size() - 4096, 1000.0f, 4096), -40.0f);

    auto shortBlocks = soundcheck::render(m, 0.2f, 7);
    EXPECT_LE(soundcheck::level(shortBlocks).peak, Limiter::kCeiling + 1e-6f);

    for (Mixer::VoiceId v : loud) m.stop(v);
    auto after = soundcheck::channel(soundcheck::render(m, 1.5f), 2, 0);
    std::vector<float> quiet(after.end() - 22050, after.end());
    EXPECT_NEAR(soundcheck::level(quiet).rms, 0.3f / std::sqrt(2.0f), 0.003f);
}
