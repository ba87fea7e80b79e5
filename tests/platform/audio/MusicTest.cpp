#include "platform/audio/music/MusicStream.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/audio/music/BassVoice.h"
#include "platform/audio/music/LeadVoice.h"
#include "platform/audio/music/PluckVoice.h"
#include "tests/support/SoundMeasures.h"

namespace {
constexpr int kRate = 44100;

std::vector<float> mono(const std::vector<float>& stereo) {
    std::vector<float> m(stereo.size() / 2);
    for (size_t i = 0; i < m.size(); ++i) m[i] = 0.5f * (stereo[2 * i] + stereo[2 * i + 1]);
    return m;
}

// Four bars at 60 a minute: C, A minor, F, G.
Song fourChords() {
    Song s;
    s.bpm = 60.0f;
    s.scale = {0, 2, 4, 5, 7, 9, 11};
    Section a;
    a.bars = {{48, {0, 4, 7}}, {45, {0, 3, 7}}, {41, {0, 4, 7}}, {43, {0, 4, 7}}};
    s.sections = {a};
    s.form = {0};
    return s;
}

// The same four bars with every part playing.
Song everyPart() {
    Song s = fourChords();
    Section& a = s.sections[0];
    a.bass = BassStyle::Walking;
    a.arp = ArpStyle::Sixteenths;
    a.melody = 1.0f;
    a.bells = 1.0f;
    a.brush = true;
    s.bpm = 90.0f;
    return s;
}
}  // namespace

// Each bar sounds its chord: in the last second of every bar the three strongest pitch
// classes are the chord's own.
TEST(MusicStream, PlaysTheChordOfEachBar) {
    MusicStream m(std::make_shared<Song>(fourChords()), kRate);
    auto sound = mono(soundcheck::play(m, 16.0f));
    const std::vector<int> expected[] = {{0, 4, 7}, {0, 4, 9}, {0, 5, 9}, {2, 7, 11}};
    for (size_t bar = 0; bar < 4; ++bar) {
        SCOPED_TRACE("bar " + std::to_string(bar));
        size_t from = (bar * 4 + 3) * kRate;
        auto heard = soundcheck::strongestPitchClasses(soundcheck::chroma(sound, kRate, from), 3);
        EXPECT_EQ(heard, expected[bar]);
    }
}

// The tuned parts play the notes they are given (a plucked string's loop is easily a sample
// short, which is a sixth of a semitone at a thousand hertz).
TEST(MusicStream, InstrumentsPlayInTune) {
    dsp::Noise noise(3);
    for (int note : {48, 60, 72, 84}) {
        SCOPED_TRACE("note " + std::to_string(note));
        const float hz = dsp::noteHz(static_cast<float>(note));
        auto measure = [&](auto& voice, auto&& add) {
            std::vector<float> s;
            for (int i = 0; i < kRate / 2; ++i) {
                float l = 0.0f, r = 0.0f;
                add(voice, l, r);
                s.push_back(l + r);
            }
            float heard = soundcheck::pitchHz(s, kRate, kRate / 20, kRate / 8);
            return 1200.0f * std::log2(heard / hz);  // cents
        };
        PluckVoice pluck;
        pluck.start(static_cast<float>(note), 0.1f, 0.0f, 0.5f, kRate, noise);
        EXPECT_NEAR(measure(pluck, [](PluckVoice& v, float& l, float& r) { v.add(l, r, kRate); }),
                    0.0f, 2.0f);
        BassVoice bass;
        bass.start(static_cast<float>(note - 12), 0.1f, kRate);
        float bassCents =
            measure(bass, [](BassVoice& v, float& l, float& r) { v.add(l, r, kRate); }) + 1200.0f;
        EXPECT_NEAR(bassCents, 0.0f, 2.0f);
        LeadVoice lead;  // measured before its vibrato comes in
        lead.start(static_cast<float>(note), 0.1f, kRate);
        EXPECT_NEAR(
            measure(lead, [&](LeadVoice& v, float& l, float& r) { v.add(l, r, kRate, noise); }),
            0.0f, 2.0f);
    }
}

// With every part playing, the music stays at a calm level below the mixer's limiter, spread
// across both ears, and no note starts or ends with a click.
TEST(MusicStream, EveryPartTogetherIsCalmAndClickFree) {
    MusicStream m(std::make_shared<Song>(everyPart()), kRate);
    auto sound = soundcheck::play(m, 20.0f);
    auto left = soundcheck::channel(sound, 2, 0), right = soundcheck::channel(sound, 2, 1);
    auto level = soundcheck::level(sound);
    EXPECT_LT(level.peak, 0.8f);
    EXPECT_GT(soundcheck::decibels(level.rms), -30.0f);
    EXPECT_LT(soundcheck::decibels(level.rms), -12.0f);
    EXPECT_LT(soundcheck::clickScore(left), 14.0f);
    EXPECT_LT(soundcheck::clickScore(right), 14.0f);
    float difference = 0.0f;
    for (size_t i = 0; i < left.size(); ++i) difference += std::abs(left[i] - right[i]);
    EXPECT_GT(difference / static_cast<float>(left.size()), 0.1f * level.rms);
}

// Every pass through the form keeps the chords and plays a new melody; the same song and
// seed give the same sound.
TEST(MusicStream, EachPassVariesTheMelodyOverTheSameChords) {
    auto song = std::make_shared<Song>(everyPart());
    MusicStream m(song, kRate);
    const float pass = song->barSeconds() * static_cast<float>(song->barsPerPass());
    soundcheck::play(m, pass - 0.1f);
    ASSERT_EQ(m.pass(), 0);
    std::vector<int> first = m.melodyPlayed();
    soundcheck::play(m, pass);
    ASSERT_EQ(m.pass(), 1);
    std::vector<int> second = m.melodyPlayed();
    EXPECT_GE(first.size(), 8u);
    EXPECT_GE(second.size(), 8u);
    EXPECT_NE(first, second);

    MusicStream again(song, kRate), other(song, kRate);
    EXPECT_EQ(soundcheck::play(again, 3.0f), soundcheck::play(other, 3.0f));
}
