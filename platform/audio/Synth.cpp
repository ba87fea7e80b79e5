#include "platform/audio/Synth.h"

#include "platform/audio/Envelope.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>

namespace {
constexpr float kTwoPi = 6.28318530718f;

// A clip being written: samples at Synth::kRate, with helpers that add layers.
struct Builder {
    std::vector<float> s;
    std::mt19937 rng;
    explicit Builder(float seconds, unsigned seed = 1)
        : s(static_cast<size_t>(seconds * static_cast<float>(Synth::kRate)), 0.0f), rng(seed) {}

    static float t(size_t i) { return static_cast<float>(i) / static_cast<float>(Synth::kRate); }
    float white() { return std::uniform_real_distribution<float>(-1.0f, 1.0f)(rng); }

    // Adds f(t) * gain from `from` seconds for `seconds`.
    void add(float from, float seconds, float gain, const std::function<float(float)>& f) {
        auto a = static_cast<size_t>(std::max(0.0f, from) * static_cast<float>(Synth::kRate));
        auto b =
            std::min(s.size(), a + static_cast<size_t>(seconds * static_cast<float>(Synth::kRate)));
        for (size_t i = a; i < b; ++i) s[i] += gain * f(t(i - a));
    }
    // Noise through a one-pole low-pass (cutoff in Hz, may glide over time), decaying with
    // time constant decay seconds; it starts within half a millisecond (a transient) and
    // fades out over the last quarter of its span, at most 10 ms.
    void noise(float from, float seconds, float gain, float decay,
               const std::function<float(float)>& cutoff) {
        float y = 0.0f;
        Envelope env{0.0005f, decay, std::min(0.01f, seconds * 0.25f), seconds};
        add(from, seconds, gain, [&](float tt) {
            float a = 1.0f - std::exp(-kTwoPi * cutoff(tt) / static_cast<float>(Synth::kRate));
            y += a * (white() - y);
            return y * env.at(tt);
        });
    }
    // A note's envelope over a span: the attack given, the decay, and a release over the
    // last quarter of the span (at most 20 ms), so every note ends in silence.
    static Envelope noteEnvelope(float seconds, float decay, float attack) {
        return Envelope{attack, decay, std::min(0.02f, seconds * 0.25f), seconds};
    }
    // The factor a frequency gliding exponentially from f0 to f1 over seconds grows by in
    // each sample.
    static float glidePerSample(float f0, float f1, float seconds) {
        if (f0 == f1) return 1.0f;
        return std::pow(f1 / f0, 1.0f / (seconds * static_cast<float>(Synth::kRate)));
    }
    // A note whose frequency glides exponentially from f0 to f1 over seconds; wave gives
    // the waveform at a phase (radians, 0..2 pi).
    template <class Wave>
    void note(float from, float seconds, float gain, float f0, float f1, float decay, float attack,
              Wave wave) {
        float phase = 0.0f, f = f0;
        const float glide = glidePerSample(f0, f1, seconds);
        Envelope env = noteEnvelope(seconds, decay, attack);
        add(from, seconds, gain, [&](float tt) {
            phase = std::fmod(phase + kTwoPi * f / static_cast<float>(Synth::kRate), kTwoPi);
            f *= glide;
            return wave(phase) * env.at(tt);
        });
    }
    // A sine gliding from f0 to f1.
    void tone(float from, float seconds, float gain, float f0, float f1, float decay,
              float attack = 0.002f) {
        note(from, seconds, gain, f0, f1, decay, attack, [](float p) { return std::sin(p); });
    }
    // A band-limited-ish sawtooth (a few harmonics) gliding from f0 to f1.
    void saw(float from, float seconds, float gain, float f0, float f1, float decay,
             float attack = 0.01f) {
        note(from, seconds, gain, f0, f1, decay, attack, [](float p) {
            float v = 0.0f;
            for (int h = 1; h <= 6; ++h)
                v += std::sin(p * static_cast<float>(h)) / static_cast<float>(h);
            return v * 0.6f;
        });
    }
    // A struck bar or bell: the note with a quieter octave and twelfth that die sooner,
    // rising over a few milliseconds so it sounds as a mallet, not a switch.
    void chime(float from, float seconds, float gain, float hz, float decay) {
        constexpr float kAttack = 0.006f;
        tone(from, seconds, gain, hz, hz, decay, kAttack);
        tone(from, seconds, gain * 0.3f, 2.0f * hz, 2.0f * hz, decay * 0.5f, kAttack);
        tone(from, seconds, gain * 0.12f, 3.003f * hz, 3.003f * hz, decay * 0.3f, kAttack);
    }
    // A soft held tone (a few quiet harmonics) that swells in over a quarter second and
    // fades over the last 0.8 s of its span: a chord's voice under a jingle.
    void swell(float from, float seconds, float gain, float hz) {
        Envelope env{0.25f, 0.0f, std::min(0.8f, seconds * 0.5f), seconds};
        float phase = 0.0f;
        add(from, seconds, gain, [&, hz](float tt) {
            phase = std::fmod(phase + kTwoPi * hz / static_cast<float>(Synth::kRate), kTwoPi);
            float v =
                std::sin(phase) + 0.35f * std::sin(2.0f * phase) + 0.12f * std::sin(3.0f * phase);
            return v * env.at(tt);
        });
    }
    // A closed-mouth hum: a round tone with a few overtones, rising over 20 ms.
    void hum(float from, float seconds, float gain, float hz, float decay) {
        note(from, seconds, gain, hz, hz, decay, 0.02f, [](float p) {
            return std::sin(p) + 0.3f * std::sin(2.0f * p) + 0.15f * std::sin(3.0f * p);
        });
    }
    // A breathy sung note: a sine with a touch of its octave, rising over 30 ms.
    void sung(float from, float seconds, float gain, float hz, float decay) {
        note(from, seconds, gain, hz, hz, decay, 0.03f,
             [](float p) { return std::sin(p) + 0.15f * std::sin(2.0f * p); });
    }
    // Short fades at both ends so nothing clicks, then the peak scaled to `peak`.
    AudioClipRef finish(const char* name, float peak = 0.9f, bool fadeEnds = true) {
        if (fadeEnds) {
            size_t fade = std::min(s.size() / 2, static_cast<size_t>(Synth::kRate / 200));
            for (size_t i = 0; i < fade; ++i) {
                float g = static_cast<float>(i) / static_cast<float>(fade);
                s[s.size() - 1 - i] *= g;
            }
        }
        float m = 0.0f;
        for (float v : s) m = std::max(m, std::abs(v));
        if (m > 0.0f) {
            for (float& v : s) v *= peak / m;
        }
        auto clip = std::make_shared<AudioClip>();
        clip->name = name;
        clip->sampleRate = Synth::kRate;
        clip->samples = std::move(s);
        return clip;
    }
};

auto constant(float hz) {
    return [hz](float) { return hz; };
}
}  // namespace

namespace Synth {
AudioClipRef pistolShot(unsigned seed) {
    Builder b(0.35f, seed);
    b.noise(0.0f, 0.35f, 1.0f, 0.035f, constant(6000.0f));
    b.tone(0.0f, 0.2f, 0.8f, 160.0f, 50.0f, 0.05f);
    return b.finish("pistolShot");
}

AudioClipRef rifleShot(unsigned seed) {
    Builder b(0.45f, seed);
    b.noise(0.0f, 0.05f, 1.2f, 0.012f, constant(9000.0f));
    b.noise(0.005f, 0.45f, 0.5f, 0.12f, constant(1800.0f));
    b.tone(0.0f, 0.15f, 0.6f, 120.0f, 45.0f, 0.04f);
    return b.finish("rifleShot");
}

AudioClipRef launcherShot(unsigned seed) {
    Builder b(0.8f, seed);
    b.tone(0.0f, 0.3f, 1.0f, 90.0f, 35.0f, 0.1f);
    b.noise(0.0f, 0.8f, 0.7f, 0.3f, [](float t) { return 3000.0f * std::exp(-t * 3.0f) + 300.0f; });
    return b.finish("launcherShot");
}

AudioClipRef laserHum() {
    // One second holding whole cycles of every partial (and of the 4 Hz tremolo), so the
    // loop joins without a seam.
    Builder b(1.0f);
    b.add(0.0f, 1.0f, 1.0f, [](float t) {
        float tremolo = 0.8f + 0.2f * std::sin(kTwoPi * 4.0f * t);
        float v = std::sin(kTwoPi * 110.0f * t) + 0.5f * std::sin(kTwoPi * 220.0f * t) +
                  0.3f * std::sin(kTwoPi * 330.0f * t) + 0.15f * std::sin(kTwoPi * 880.0f * t);
        return v * tremolo;
    });
    return b.finish("laserHum", 0.6f, false);
}

AudioClipRef explosion(unsigned seed) {
    Builder b(1.6f, seed);
    b.noise(0.0f, 0.08f, 1.0f, 0.03f, constant(8000.0f));
    b.noise(0.0f, 1.6f, 1.4f, 0.45f, [](float t) { return 900.0f * std::exp(-t * 1.5f) + 120.0f; });
    b.tone(0.0f, 0.6f, 0.9f, 70.0f, 30.0f, 0.25f);
    return b.finish("explosion");
}

AudioClipRef emptyClick(unsigned seed) {
    Builder b(0.08f, seed);
    b.noise(0.0f, 0.006f, 1.0f, 0.002f, constant(10000.0f));
    b.tone(0.0f, 0.03f, 0.5f, 3200.0f, 3000.0f, 0.006f, 0.0005f);
    b.noise(0.03f, 0.006f, 0.6f, 0.002f, constant(10000.0f));
    return b.finish("emptyClick", 0.7f);
}

AudioClipRef monsterStrike(unsigned seed) {
    Builder b(0.4f, seed);
    b.saw(0.0f, 0.4f, 1.0f, 95.0f, 70.0f, 0.15f, 0.02f);
    b.noise(0.0f, 0.4f, 0.5f, 0.12f, constant(1200.0f));
    b.noise(0.02f, 0.05f, 0.8f, 0.015f, constant(5000.0f));  // the hit
    return b.finish("monsterStrike");
}

AudioClipRef monsterDeath(unsigned seed) {
    Builder b(1.2f, seed);
    b.saw(0.0f, 1.2f, 1.0f, 220.0f, 45.0f, 0.5f, 0.03f);
    b.noise(0.0f, 1.2f, 0.4f, 0.4f, constant(900.0f));
    return b.finish("monsterDeath");
}

AudioClipRef pickupChime() {
    Builder b(0.5f);
    b.chime(0.0f, 0.5f, 1.0f, 880.0f, 0.12f);
    b.chime(0.08f, 0.42f, 0.9f, 1174.7f, 0.12f);
    b.chime(0.16f, 0.34f, 0.8f, 1568.0f, 0.15f);
    return b.finish("pickupChime", 0.7f);
}

AudioClipRef footstep(unsigned seed) {
    Builder b(0.15f, seed);
    b.noise(0.0f, 0.15f, 1.0f, 0.03f, constant(700.0f));
    b.tone(0.0f, 0.08f, 0.4f, 90.0f, 60.0f, 0.03f);
    return b.finish("footstep", 0.6f);
}

AudioClipRef buttonClick() {
    Builder b(0.05f);
    b.tone(0.0f, 0.05f, 1.0f, 1500.0f, 1400.0f, 0.008f, 0.0005f);
    return b.finish("buttonClick", 0.6f);
}

AudioClipRef reload(unsigned seed) {
    Builder b(0.7f, seed);
    for (float at : {0.0f, 0.3f, 0.55f}) {
        b.noise(at, 0.02f, 1.0f, 0.005f, constant(7000.0f));
        b.tone(at, 0.08f, 0.4f, 2500.0f, 2300.0f, 0.02f, 0.0005f);
    }
    b.noise(0.05f, 0.2f, 0.25f, 0.08f, constant(2500.0f));  // the magazine sliding
    return b.finish("reload", 0.8f);
}

AudioClipRef weaponChange(unsigned seed) {
    Builder b(0.35f, seed);
    b.noise(0.0f, 0.25f, 0.5f, 0.1f, [](float t) { return 1000.0f + 4000.0f * t; });
    b.noise(0.22f, 0.02f, 1.0f, 0.006f, constant(8000.0f));
    b.tone(0.22f, 0.1f, 0.4f, 1800.0f, 1700.0f, 0.03f, 0.0005f);
    return b.finish("weaponChange", 0.8f);
}

AudioClipRef arrivalChime() {
    Builder b(1.2f);
    b.chime(0.0f, 1.2f, 1.0f, 523.3f, 0.4f);
    b.chime(0.1f, 1.1f, 0.8f, 659.3f, 0.4f);
    b.chime(0.2f, 1.0f, 0.8f, 784.0f, 0.45f);
    b.chime(0.3f, 0.9f, 0.5f, 1046.5f, 0.5f);
    return b.finish("arrivalChime", 0.7f);
}
AudioClipRef winJingle() {
    Builder b(2.6f);
    const float rising[] = {523.3f, 659.3f, 784.0f, 1046.5f};  // C E G C
    for (int i = 0; i < 4; ++i) b.chime(0.11f * static_cast<float>(i), 1.8f, 0.8f, rising[i], 0.3f);
    for (float hz : {261.6f, 329.6f, 392.0f, 523.3f}) b.swell(0.4f, 2.2f, 0.3f, hz);
    b.chime(0.44f, 2.1f, 0.55f, 1318.5f, 0.6f);
    return b.finish("winJingle", 0.8f);
}

AudioClipRef lossSting() {
    Builder b(2.8f);
    const float falling[] = {440.0f, 349.2f, 293.7f};  // A F D
    for (int i = 0; i < 3; ++i)
        b.sung(0.32f * static_cast<float>(i), 0.75f, 0.7f, falling[i], 0.45f);
    for (float hz : {110.0f, 220.0f, 261.6f, 329.6f}) b.swell(0.9f, 1.9f, 0.28f, hz);
    return b.finish("lossSting", 0.75f);
}

AudioClipRef hurt(unsigned seed) {
    Builder b(0.3f, seed);
    // A blow (low thump and a slap, so a phone's small speaker carries it) and a grunt.
    b.tone(0.0f, 0.2f, 1.0f, 150.0f, 55.0f, 0.05f, 0.002f);
    b.noise(0.0f, 0.12f, 0.8f, 0.03f, constant(1500.0f));
    b.saw(0.01f, 0.2f, 0.5f, 200.0f, 125.0f, 0.07f, 0.01f);
    return b.finish("hurt", 0.85f);
}

AudioClipRef heartbeat() {
    // Lub, dub, and a rest: one beat at 70 a minute, silent at both ends so it loops.
    Builder b(0.857f);
    // Each beat's body has overtones up to a few hundred hertz, so a small speaker that
    // cannot play its low note still lets it be heard.
    b.tone(0.0f, 0.16f, 1.0f, 62.0f, 46.0f, 0.05f, 0.006f);
    b.saw(0.0f, 0.16f, 0.5f, 62.0f, 46.0f, 0.04f, 0.006f);
    b.noise(0.0f, 0.06f, 0.4f, 0.02f, constant(600.0f));
    b.noise(0.26f, 0.05f, 0.3f, 0.02f, constant(600.0f));
    b.tone(0.26f, 0.14f, 0.7f, 74.0f, 54.0f, 0.04f, 0.006f);
    b.saw(0.26f, 0.14f, 0.35f, 74.0f, 54.0f, 0.035f, 0.006f);
    return b.finish("heartbeat", 0.9f);
}

AudioClipRef buttonPress(unsigned seed) {
    Builder b(0.06f, seed);
    b.tone(0.0f, 0.05f, 1.0f, 1150.0f, 850.0f, 0.012f, 0.001f);
    b.noise(0.0f, 0.006f, 0.25f, 0.002f, constant(5000.0f));
    return b.finish("buttonPress", 0.45f);
}

AudioClipRef purchase(unsigned seed) {
    Builder b(0.8f, seed);
    b.chime(0.0f, 0.6f, 0.9f, 987.8f, 0.12f);   // B
    b.chime(0.09f, 0.7f, 1.0f, 1318.5f, 0.2f);  // E above
    b.tone(0.09f, 0.5f, 0.25f, 2637.0f, 2637.0f, 0.09f, 0.004f);
    b.noise(0.09f, 0.25f, 0.12f, 0.06f, constant(7000.0f));
    return b.finish("purchase", 0.75f);
}

AudioClipRef refused() {
    Builder b(0.45f);
    b.hum(0.0f, 0.2f, 0.8f, 311.1f, 0.12f);   // E flat
    b.hum(0.15f, 0.3f, 0.8f, 233.1f, 0.15f);  // B flat below
    return b.finish("refused", 0.6f);
}
}  // namespace Synth
