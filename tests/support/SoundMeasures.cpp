/*
 * Measures rendered sound so that tests can compare it with numbers. The spectral measures
 * (highBandShare, bandLevels, chroma) share one path: powerSpectrum windows a stretch, runs the
 * FFT and returns power per bin, which each then sums in its own way. The others work on the
 * samples directly: levels, steps, corners and pitch. play and render produce interleaved stereo,
 * so channel has to separate one side before a measure that expects neighbouring samples of a
 * single signal.
 */
#include "tests/support/SoundMeasures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>

#include "platform/audio/Mixer.h"

namespace soundcheck {
namespace {
constexpr double kPi = 3.14159265358979323846;

// In-place radix-2 FFT (the size a power of two).
void fft(std::vector<std::complex<double>>& a) {
    const size_t n = a.size();
    // Puts the input in bit-reversed order, which the in-place passes below need. With n = 8,
    // index 1 (001) swaps with 4 (100); the i < j test keeps a pair from being swapped back.
    for (size_t i = 1, j = 0; i < n; ++i) {
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    // Each pass joins pairs of half-length transforms into ones of length len, with u stepping
    // through the roots of unity.
    for (size_t len = 2; len <= n; len <<= 1) {
        std::complex<double> w = std::polar(1.0, -2 * kPi / static_cast<double>(len));
        for (size_t i = 0; i < n; i += len) {
            std::complex<double> u = 1.0;
            for (size_t k = 0; k < len / 2; ++k) {
                std::complex<double> x = a[i + k], y = a[i + k + len / 2] * u;
                a[i + k] = x + y;
                a[i + k + len / 2] = x - y;
                u *= w;
            }
        }
    }
}

// The power of every bin below half the window of a Hann-windowed stretch of n samples (a
// power of two) from `first`; samples outside the buffer count as silence.
std::vector<double> powerSpectrum(const std::vector<float>& s, long first, int n) {
    std::vector<std::complex<double>> x(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        long j = first + i;
        double v = j >= 0 && j < static_cast<long>(s.size()) ? s[static_cast<size_t>(j)] : 0.0;
        // The Hann weight fades the stretch to zero at its edges, so cutting it out of the sound
        // does not itself smear energy into high bins.
        x[static_cast<size_t>(i)] = v * (0.5 - 0.5 * std::cos(2 * kPi * i / n));
    }
    fft(x);
    std::vector<double> power(static_cast<size_t>(n / 2));
    // Bin 0, the constant offset, stays zero so that it cannot pass for sound.
    for (size_t k = 1; k < power.size(); ++k) power[k] = std::norm(x[k]);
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
    // The floor keeps silence finite, at -180 dB; an amplitude of 0.5 gives about -6 dB.
    return 20.0f * std::log10(std::max(amplitude, 1e-9f));
}

float maxStep(const std::vector<float>& samples, size_t from, size_t count) {
    float m = 0.0f;
    // The default count is SIZE_MAX, and from + count would wrap round, so a count beyond the
    // buffer goes straight to its end.
    size_t end = count > samples.size() ? samples.size() : std::min(samples.size(), from + count);
    // Starts at 1 at the earliest because each step looks back one sample.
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
        // Bin k stands for k * rate / window Hz: at 44100 Hz and 512 samples the bins lie about 86
        // Hz apart.
        if (static_cast<double>(k) * rate / window > cutoffHz) high += p[k];
    }
    // The tiny terms avoid dividing by zero and taking the logarithm of zero; silence comes out at
    // -300 dB.
    return static_cast<float>(10.0 * std::log10(high / std::max(all, 1e-30) + 1e-30));
}

std::vector<float> bandLevels(const std::vector<float>& samples, int rate, size_t from,
                              const std::vector<float>& edgesHz, int window) {
    auto p = powerSpectrum(samples, static_cast<long>(from), window);
    std::vector<double> bands(edgesHz.size() + 1, 0.0);
    for (size_t k = 1; k < p.size(); ++k) {
        double hz = static_cast<double>(k) * rate / window;
        // An edge belongs to the band above it: with edges 200 and 1000, a bin at exactly 200 Hz
        // goes to band 1 of 0 to 2.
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

std::array<float, 12> chroma(const std::vector<float>& samples, int rate, size_t from, int window) {
    auto p = powerSpectrum(samples, static_cast<long>(from), window);
    std::array<double, 12> sum{};
    for (size_t k = 1; k < p.size(); ++k) {
        double hz = static_cast<double>(k) * rate / window;
        if (hz < 60.0 || hz > 2000.0) continue;
        // Nearest equal-tempered note, numbered as in MIDI: 440 Hz gives 69, and 69 % 12 = 9 is A
        // when C is 0.
        long note = std::lround(69.0 + 12.0 * std::log2(hz / 440.0));
        sum[static_cast<size_t>(((note % 12) + 12) % 12)] += p[k];
    }
    double top = *std::max_element(sum.begin(), sum.end());
    std::array<float, 12> out{};
    for (size_t i = 0; i < 12; ++i) out[i] = static_cast<float>(sum[i] / std::max(top, 1e-30));
    return out;
}

std::vector<int> strongestPitchClasses(const std::array<float, 12>& c, int count) {
    std::vector<int> order(12);
    for (int i = 0; i < 12; ++i) order[static_cast<size_t>(i)] = i;
    std::sort(order.begin(), order.end(),
              [&](int a, int b) { return c[static_cast<size_t>(a)] > c[static_cast<size_t>(b)]; });
    // The first sort ranks by strength for this cut; the second puts the survivors in index order,
    // so a comparison need not know which was loudest. count should not exceed 12, or resize would
    // pad with zeros.
    order.resize(static_cast<size_t>(count));
    std::sort(order.begin(), order.end());
    return order;
}

float clickScore(const std::vector<float>& samples, int window) {
    if (samples.size() < static_cast<size_t>(4 * window)) return 0.0f;
    std::vector<double> d2(samples.size(), 0.0);
    // A straight ramp gives zero here, while a corner or jump stands out: 0, 0, 1, 1 gives 1 and
    // then -1 at its inner samples.
    for (size_t i = 1; i + 1 < samples.size(); ++i)
        d2[i] = static_cast<double>(samples[i + 1]) - 2.0 * samples[i] + samples[i - 1];
    // The mean square of d2 over a window centred on each sample, kept as a running sum.
    const auto w = static_cast<size_t>(window);
    double sum = 0.0;
    for (size_t i = 0; i < w; ++i) sum += d2[i] * d2[i];
    double worst = 0.0;
    for (size_t i = w / 2; i + w / 2 < d2.size(); ++i) {
        double local = std::sqrt(sum / static_cast<double>(w));
        // A stretch of digital silence has no "around" to stand out from.
        if (local > 1e-7) worst = std::max(worst, std::abs(d2[i]) / local);
        // Slides the window by one sample. With a window of 2048, i = 1024 is judged over 0 to
        // 2047; then sample 0 leaves and 2048 enters.
        size_t out = i - w / 2, in = i + w / 2;
        sum += d2[in] * d2[in] - d2[out] * d2[out];
    }
    return static_cast<float>(worst);
}

float pitchHz(const std::vector<float>& samples, int rate, size_t from, size_t count) {
    // Normalised autocorrelation, so a note still swelling or dying is judged fairly.
    auto correlate = [&](size_t lag) {
        double a = 0.0, e0 = 0.0, e1 = 0.0;
        for (size_t i = from; i < from + count && i + lag < samples.size(); ++i) {
            a += static_cast<double>(samples[i]) * samples[i + lag];
            e0 += static_cast<double>(samples[i]) * samples[i];
            e1 += static_cast<double>(samples[i + lag]) * samples[i + lag];
        }
        return a / std::sqrt(std::max(e0 * e1, 1e-30));
    };
    // The first lag that repeats the sound nearly as well as any (20 Hz .. 2 kHz): the period,
    // not a multiple of it.
    auto lo = static_cast<size_t>(rate / 2000), hi = static_cast<size_t>(rate / 20);
    // Room for lag hi + 1, so that the peak test and the fit below can read a right-hand neighbour
    // even at hi.
    std::vector<double> r(hi + 2, 0.0);
    double top = 0.0;
    for (size_t lag = lo; lag <= hi + 1; ++lag) {
        r[lag] = correlate(lag);
        if (lag <= hi) top = std::max(top, r[lag]);
    }
    size_t best = lo + 1;
    for (size_t lag = lo + 1; lag <= hi; ++lag) {
        // Multiples of the period match about as well as the period itself, so the first local
        // peak within 90% of the best is taken, not the highest.
        if (r[lag] >= 0.9 * top && r[lag] >= r[lag - 1] && r[lag] >= r[lag + 1]) {
            best = lag;
            break;
        }
    }
    double y0 = r[best - 1], y1 = r[best], y2 = r[best + 1];
    // Fits a parabola through the peak and its neighbours to find the period between whole
    // samples: 0.8, 1.0, 0.9 shifts it by about +0.17, towards the higher side.
    double shift = 0.5 * (y0 - y2) / (y0 - 2.0 * y1 + y2);
    return static_cast<float>(rate / (static_cast<double>(best) + shift));
}

std::vector<float> play(SoundStream& stream, float seconds) {
    constexpr int kRate = 44100;
    std::vector<float> out(2 * static_cast<size_t>(seconds * kRate));
    for (size_t done = 0; done < out.size() / 2;) {
        // The last block is cut to the frames that remain, so rendering ends exactly at the
        // buffer's end.
        int n = static_cast<int>(std::min<size_t>(1024, out.size() / 2 - done));
        stream.render(out.data() + 2 * done, n, kRate);
        done += static_cast<size_t>(n);
    }
    return out;
}

std::vector<float> render(Mixer& mixer, float seconds, int block) {
    constexpr int kRate = 44100;
    auto frames = static_cast<size_t>(seconds * kRate);
    std::vector<float> out(2 * frames);
    for (size_t done = 0; done < frames;) {
        // block must be positive, or done would never advance.
        int n = static_cast<int>(std::min<size_t>(static_cast<size_t>(block), frames - done));
        mixer.mix(out.data() + 2 * done, n, 2, kRate);
        done += static_cast<size_t>(n);
    }
    return out;
}
}  // namespace soundcheck
