#include "tests/support/SoundMeasures.h"

#include <algorithm>
#include <cmath>
#include <complex>

#include "platform/audio/Mixer.h"

namespace soundcheck {
namespace {
constexpr double kPi = 3.14159265358979323846;

// The power of every bin below half the window of a Hann-windowed stretch (naive DFT: the
// windows here are short).
std::vector<double> powerSpectrum(const std::vector<float>& s, long first, int n) {
    std::vector<double> x(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        long j = first + i;
        double v = j >= 0 && j < static_cast<long>(s.size()) ? s[static_cast<size_t>(j)] : 0.0;
        x[static_cast<size_t>(i)] = v * (0.5 - 0.5 * std::cos(2 * kPi * i / n));
    }
    std::vector<double> power(static_cast<size_t>(n / 2));
    for (int k = 1; k < n / 2; ++k) {
        std::complex<double> acc = 0.0;
        std::complex<double> step = std::polar(1.0, -2 * kPi * k / n), w = 1.0;
        for (int i = 0; i < n; ++i) {
            acc += x[static_cast<size_t>(i)] * w;
            w *= step;
        }
        power[static_cast<size_t>(k)] = std::norm(acc);
    }
    return power;
}
}  // namespace

Level level(const std::vector<float>& samples) {
    Level l;
    double sum = 0.0;
    for (float v : samples) {
        l.peak = std::max(l.peak, std::abs(v));
        sum += static_cast<double>(v) * v;
    }
    if (!samples.empty()) l.rms = static_cast<float>(std::sqrt(sum / samples.size()));
    return l;
}

std::vector<float> channel(const std::vector<float>& interleaved, int channels, int which) {
    std::vector<float> out;
    for (size_t i = static_cast<size_t>(which); i < interleaved.size();
         i += static_cast<size_t>(channels))
        out.push_back(interleaved[i]);
    return out;
}

float decibels(float amplitude) {
    return 20.0f * std::log10(std::max(amplitude, 1e-9f));
}

float maxStep(const std::vector<float>& samples, size_t from, size_t count) {
    float m = 0.0f;
    size_t end = count > samples.size() ? samples.size() : std::min(samples.size(), from + count);
    for (size_t i = std::max<size_t>(from, 1); i < end; ++i)
        m = std::max(m, std::abs(samples[i] - samples[i - 1]));
    return m;
}

float highBandShare(const std::vector<float>& samples, int rate, size_t centre, float cutoffHz,
                    int window) {
    auto p = powerSpectrum(samples, static_cast<long>(centre) - window / 2, window);
    double all = 0.0, high = 0.0;
    for (size_t k = 1; k < p.size(); ++k) {
        all += p[k];
        if (static_cast<double>(k) * rate / window > cutoffHz) high += p[k];
    }
    return static_cast<float>(10.0 * std::log10(high / std::max(all, 1e-30) + 1e-30));
}

std::vector<float> bandLevels(const std::vector<float>& samples, int rate, size_t from,
                              const std::vector<float>& edgesHz, int window) {
    auto p = powerSpectrum(samples, static_cast<long>(from), window);
    std::vector<double> bands(edgesHz.size() + 1, 0.0);
    for (size_t k = 1; k < p.size(); ++k) {
        double hz = static_cast<double>(k) * rate / window;
        size_t b = 0;
        while (b < edgesHz.size() && hz >= edgesHz[b]) ++b;
        bands[b] += p[k];
    }
    double top = *std::max_element(bands.begin(), bands.end());
    std::vector<float> out;
    for (double e : bands)
        out.push_back(static_cast<float>(10.0 * std::log10(e / std::max(top, 1e-30) + 1e-30)));
    return out;
}

std::vector<float> render(Mixer& mixer, float seconds, int block) {
    constexpr int kRate = 44100;
    auto frames = static_cast<size_t>(seconds * kRate);
    std::vector<float> out(2 * frames);
    for (size_t done = 0; done < frames;) {
        int n = static_cast<int>(std::min<size_t>(static_cast<size_t>(block), frames - done));
        mixer.mix(out.data() + 2 * done, n, 2, kRate);
        done += static_cast<size_t>(n);
    }
    return out;
}
}  // namespace soundcheck
