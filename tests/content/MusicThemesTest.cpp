#include "content/common/Music.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/audio/music/AmbienceStream.h"
#include "platform/audio/music/MusicStream.h"
#include "tests/support/SoundMeasures.h"

namespace {
constexpr int kRate = 44100;

}  // namespace

// What a player hears of each theme over its first minute and a half, measured: a calm level
// that holds from bar to bar (no part bursts out), below the mixer's limiter, soft at the top
// of the spectrum (nothing shrill to tire of), a new chord in most bars, and no clicks.
TEST(MusicThemes, CalmSteadyMellowAndClickFree) {
    for (const auto& song : {music::menuTheme(), music::mazeTheme()}) {
        SCOPED_TRACE(song->name);
        MusicStream stream(song, kRate);
        auto sound = soundcheck::play(stream, 90.0f);
        auto left = soundcheck::channel(sound, 2, 0), right = soundcheck::channel(sound, 2, 1);
        std::vector<float> mid(left.size());
        for (size_t i = 0; i < mid.size(); ++i) mid[i] = 0.5f * (left[i] + right[i]);
        auto whole = soundcheck::level(sound);
        EXPECT_LT(whole.peak, 0.8f);
        float rms = soundcheck::decibels(whole.rms);
        EXPECT_GT(rms, -30.0f);
        EXPECT_LT(rms, -14.0f);

        const auto bar = static_cast<size_t>(song->barSeconds() * kRate);
        float loudest = -200.0f, quietest = 0.0f;
        int changes = 0, bars = 0;
        std::vector<int> previous;
        for (size_t at = 2 * bar; at + bar <= mid.size(); at += bar, ++bars) {
            std::vector<float> one(mid.begin() + static_cast<long>(at),
                                   mid.begin() + static_cast<long>(at + bar));
            float db = soundcheck::decibels(soundcheck::level(one).rms);
            loudest = std::max(loudest, db);
            quietest = std::min(quietest, db);
            auto chord = soundcheck::strongestPitchClasses(
                soundcheck::chroma(mid, kRate, at + bar - 32768), 3);
            if (chord != previous) ++changes;
            previous = chord;
        }
        std::printf("%s: %.1f dB RMS, peak %.2f, bars from %.1f to %.1f dB, %d of %d bars change\n",
                    song->name.c_str(), rms, whole.peak, quietest, loudest, changes, bars);
        EXPECT_LT(loudest - quietest, 9.0f);
        EXPECT_GT(changes, bars / 2);

        auto bands =
            soundcheck::bandLevels(mid, kRate, 30 * kRate, {250.0f, 1000.0f, 4000.0f}, 1 << 18);
        std::printf("  bands below 250 Hz, to 1 kHz, to 4 kHz, above: %.1f %.1f %.1f %.1f dB\n",
                    bands[0], bands[1], bands[2], bands[3]);
        EXPECT_LT(bands[3], -25.0f);  // little above 4 kHz
        EXPECT_GT(bands[1], -15.0f);  // the chords and the melody, not only the bass
        EXPECT_LT(soundcheck::clickScore(left), 14.0f);
        EXPECT_LT(soundcheck::clickScore(right), 14.0f);
    }
}

// The maze's air is low and quiet under the music, wide (different in each ear), mostly
// below 1 kHz, and never clicks.
TEST(MusicThemes, MazeAirIsLowQuietAndWide) {
    AmbienceStream air(music::mazeAir(), kRate);
    auto sound = soundcheck::play(air, 60.0f);
    auto left = soundcheck::channel(sound, 2, 0), right = soundcheck::channel(sound, 2, 1);
    float rms = soundcheck::decibels(soundcheck::level(sound).rms);
    EXPECT_GT(rms, -45.0f);
    EXPECT_LT(rms, -28.0f);
    double product = 0.0, l2 = 0.0, r2 = 0.0;
    for (size_t i = 0; i < left.size(); ++i) {
        product += static_cast<double>(left[i]) * right[i];
        l2 += static_cast<double>(left[i]) * left[i];
        r2 += static_cast<double>(right[i]) * right[i];
    }
    float correlation = static_cast<float>(product / std::sqrt(l2 * r2));
    auto bands = soundcheck::bandLevels(left, kRate, 0, {1000.0f}, 1 << 21);
    std::printf("air: %.1f dB RMS, ears correlated %.2f, above 1 kHz %.1f dB\n", rms, correlation,
                bands[1]);
    EXPECT_LT(correlation, 0.9f);
    EXPECT_LT(bands[1], -10.0f);
    EXPECT_LT(soundcheck::clickScore(left), 14.0f);
    EXPECT_LT(soundcheck::clickScore(right), 14.0f);
}
