// What the sound costs the audio thread: one second of each bed rendered, and one second of a
// busy mix of the maze (its music and air, a dozen placed effects) through the mixer in
// device-sized blocks. The time of one iteration is the cost of a second of sound: 10 ms is
// 1 % of a core while it plays.
#include <benchmark/benchmark.h>

#include <vector>

#include "content/common/Music.h"
#include "platform/audio/Mixer.h"
#include "platform/audio/SoundBank.h"
#include "platform/audio/music/AmbienceStream.h"
#include "platform/audio/music/MusicStream.h"

namespace {
constexpr int kRate = 44100;
constexpr int kBlock = 1024;

void renderSeconds(benchmark::State& state, SoundStream& stream) {
    std::vector<float> block(2 * kBlock);
    for (auto _ : state) {
        for (int done = 0; done < kRate; done += kBlock) {
            stream.render(block.data(), kBlock, kRate);
            benchmark::DoNotOptimize(block.data());
        }
    }
}

void BM_MenuTheme(benchmark::State& state) {
    MusicStream stream(music::menuTheme(), kRate);
    renderSeconds(state, stream);
}
BENCHMARK(BM_MenuTheme)->Unit(benchmark::kMillisecond);

void BM_MazeTheme(benchmark::State& state) {
    MusicStream stream(music::mazeTheme(), kRate);
    renderSeconds(state, stream);
}
BENCHMARK(BM_MazeTheme)->Unit(benchmark::kMillisecond);

void BM_MazeAir(benchmark::State& state) {
    AmbienceStream stream(music::mazeAir(), kRate);
    renderSeconds(state, stream);
}
BENCHMARK(BM_MazeAir)->Unit(benchmark::kMillisecond);

void BM_MazeMix(benchmark::State& state) {
    Mixer mixer;
    Mixer::Start bed;
    bed.bus = Bus::Music;
    mixer.play(std::make_shared<MusicStream>(music::mazeTheme(), kRate), bed);
    mixer.play(std::make_shared<AmbienceStream>(music::mazeAir(), kRate), Mixer::Start{});
    const char* effects[] = {"monsterStrike", "laserHum", "footstep", "pickupChime"};
    for (int i = 0; i < 12; ++i) {
        Mixer::Start s;
        s.loop = true;
        s.gain = {0.3f + 0.05f * static_cast<float>(i), 0.9f};
        mixer.play(SoundBank::get(effects[i % 4]), s);
    }
    std::vector<float> block(2 * kBlock);
    for (auto _ : state) {
        for (int done = 0; done < kRate; done += kBlock) {
            mixer.mix(block.data(), kBlock, 2, kRate);
            benchmark::DoNotOptimize(block.data());
        }
    }
}
BENCHMARK(BM_MazeMix)->Unit(benchmark::kMillisecond);
}  // namespace
