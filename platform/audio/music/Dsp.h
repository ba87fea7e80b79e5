#pragma once
// Small signal pieces the streams are built from: a table sine, a one-pole filter, a cheap
// noise source and note numbers to frequencies. Inline and allocation-free, for the audio
// thread.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace dsp {
inline constexpr float kPi = 3.14159265358979f;
inline constexpr float kTwoPi = 6.28318530718f;

// Frequency of a note number (69 is A above middle C, 440 Hz; 12 to the octave).
inline float noteHz(float note) {
    return 440.0f * std::exp2((note - 69.0f) / 12.0f);
}

// sin(2 pi phase) for a phase in cycles, from a table with linear interpolation (error
// below -100 dB).
inline float sine(float phase) {
    constexpr int kSize = 4096;
    static const std::array<float, kSize + 1> table = [] {
        std::array<float, kSize + 1> t{};
        for (int i = 0; i <= kSize; ++i)
            t[static_cast<size_t>(i)] = std::sin(kTwoPi * static_cast<float>(i) / kSize);
        return t;
    }();
    float p = phase - std::floor(phase);
    float x = p * kSize;
    auto i = static_cast<int>(x);
    float frac = x - static_cast<float>(i);
    float a = table[static_cast<size_t>(i)];
    return a + (table[static_cast<size_t>(i) + 1] - a) * frac;
}

// One cycle of a waveform made of harmonics (amplitudes of the 1st, 2nd, ... partial), read
// with linear interpolation: a rounder or brighter tone for the cost of one sine. Peak 1.
class Wavetable {
public:
    static constexpr int kSize = 2048;
    template <size_t N>
    explicit Wavetable(const std::array<float, N>& harmonics) {
        float peak = 0.0f;
        for (int i = 0; i <= kSize; ++i) {
            float v = 0.0f;
            for (size_t h = 0; h < N; ++h)
                v += harmonics[h] *
                     std::sin(kTwoPi * static_cast<float>(h + 1) * static_cast<float>(i) / kSize);
            table_[static_cast<size_t>(i)] = v;
            peak = std::max(peak, std::abs(v));
        }
        for (float& v : table_) v /= peak;
    }
    float operator()(float phase) const {
        float x = (phase - std::floor(phase)) * kSize;
        auto i = static_cast<int>(x);
        float a = table_[static_cast<size_t>(i)];
        return a + (table_[static_cast<size_t>(i) + 1] - a) * (x - static_cast<float>(i));
    }

private:
    std::array<float, kSize + 1> table_{};
};

// A phase in cycles, advanced each sample by the frequency over the rate (cycles a sample).
struct Phase {
    float value = 0.0f;
    float advance(float cyclesPerSample) {
        float v = value;
        value += cyclesPerSample;
        if (value >= 1.0f) value -= std::floor(value);
        return v;
    }
};

// One-pole low-pass: y follows x with a corner at the cutoff.
struct LowPass {
    float y = 0.0f;
    float coefficient = 1.0f;
    void setCutoff(float hz, float rate) { coefficient = 1.0f - std::exp(-kTwoPi * hz / rate); }
    float process(float x) {
        y += coefficient * (x - y);
        return y;
    }
};

// White noise in -1..1 from a 32-bit xorshift (the same seed gives the same noise).
struct Noise {
    std::uint32_t state = 0x9e3779b9u;
    explicit Noise(std::uint32_t seed = 1) : state(seed ? seed * 0x9e3779b9u : 0x9e3779b9u) {}
    float next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<float>(state) * (2.0f / 4294967296.0f) - 1.0f;
    }
    // Uniform in [lo, hi).
    float uniform(float lo, float hi) { return lo + (hi - lo) * (next() * 0.5f + 0.5f); }
    int below(int n) {
        int v = static_cast<int>((next() * 0.5f + 0.5f) * static_cast<float>(n));
        return v < n ? v : n - 1;
    }
    bool chance(float p) { return next() * 0.5f + 0.5f < p; }
};

// Gains of a voice placed at pan -1 (left) .. 1 (right), equal power, 1 each at the centre.
struct PanGains {
    float left, right;
};
inline PanGains panGains(float pan) {
    float a = (pan + 1.0f) * 0.25f * kPi;
    return {std::cos(a) * 1.41421356f, std::sin(a) * 1.41421356f};
}
}  // namespace dsp
