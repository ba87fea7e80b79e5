#pragma once
// What a listener would notice in rendered sound, measured: levels, the largest jump between
// neighbouring samples, and the share of a moment's energy far above its notes (an onset or
// a cut that clicks splatters there).
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

class Mixer;
class SoundStream;

namespace soundcheck {
struct Level {
    float peak = 0.0f;
    float rms = 0.0f;
};
Level level(const std::vector<float>& samples);
// One channel of an interleaved buffer.
std::vector<float> channel(const std::vector<float>& interleaved, int channels, int which);
float decibels(float amplitude);
// The largest |s[i] - s[i-1]| from `from` (sample index) for `count` samples.
float maxStep(const std::vector<float>& samples, size_t from = 0, size_t count = SIZE_MAX);
// Decibels of the energy above cutoffHz relative to all the energy, in a Hann window of
// `window` samples (a power of two) centred on sample `centre`.
float highBandShare(const std::vector<float>& samples, int rate, size_t centre, float cutoffHz,
                    int window = 512);
// The energy in each band of a Hann-windowed spectrum of `window` samples starting at `from`,
// in decibels below the strongest band; bands split at the given edges (Hz). The window is
// a power of two.
std::vector<float> bandLevels(const std::vector<float>& samples, int rate, size_t from,
                              const std::vector<float>& edgesHz, int window = 4096);
// How strongly each pitch class (0 = C) sounds from 60 Hz to 2 kHz in a window from `from`
// (a power of two long), relative to the strongest.
std::array<float, 12> chroma(const std::vector<float>& samples, int rate, size_t from,
                             int window = 32768);
// The `count` strongest pitch classes of a chroma, in ascending order.
std::vector<int> strongestPitchClasses(const std::array<float, 12>& chroma, int count);
// How far the sharpest corner in the sound stands out from the sound around it: the largest
// second difference over the root mean square of the second differences in a window about it.
// Smooth sound (notes, noise, music) stays below about 10; a note cut off mid-cycle, a jump in
// level, scores 20 and more.
float clickScore(const std::vector<float>& samples, int window = 2048);
// The pitch of a steady tone from `count` samples starting at `from`, by autocorrelation.
float pitchHz(const std::vector<float>& samples, int rate, size_t from, size_t count);
// Renders `seconds` of a stream at 44.1 kHz, interleaved stereo, in device-sized blocks.
std::vector<float> play(SoundStream& stream, float seconds);
// Renders `seconds` of the mixer to interleaved stereo at 44.1 kHz, in device-sized blocks.
std::vector<float> render(Mixer& mixer, float seconds, int block = 1024);
}  // namespace soundcheck
