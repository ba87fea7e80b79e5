#pragma once
// What a listener would notice in rendered sound, measured: levels, the largest jump between
// neighbouring samples, and the share of a moment's energy far above its notes (an onset or
// a cut that clicks splatters there).
#include <cstddef>
#include <cstdint>
#include <vector>

class Mixer;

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
// `window` samples centred on sample `centre`.
float highBandShare(const std::vector<float>& samples, int rate, size_t centre, float cutoffHz,
                    int window = 512);
// The energy in each band of a Hann-windowed spectrum of `window` samples starting at `from`,
// in decibels below the strongest band; bands split at the given edges (Hz).
std::vector<float> bandLevels(const std::vector<float>& samples, int rate, size_t from,
                              const std::vector<float>& edgesHz, int window = 4096);
// Renders `seconds` of the mixer to interleaved stereo at 44.1 kHz, in device-sized blocks.
std::vector<float> render(Mixer& mixer, float seconds, int block = 1024);
}  // namespace soundcheck
