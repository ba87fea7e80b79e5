// The maze level, headless: setting a level up (maze, navigation mesh, monsters) and one
// frame of play with the level's monsters.
#include <benchmark/benchmark.h>

#include "bench/support/BenchLevel.h"
#include "level/Maze.h"
#include "platform/core/Scene.h"
#include "vocab/Tags.h"

namespace {
// The scene build and the first frame, in which the controller sets the level up. The level
// before is replaced by an empty scene outside the timing: tearing a level down has its own
// benchmark (TeardownBench.cpp).
void BM_LevelSetup(benchmark::State& state) {
    BenchLevel run(static_cast<int>(state.range(0)));
    run.engine().scenes().registerScene("BenchEmpty", -1, {});
    for (auto _ : state) {
        state.PauseTiming();
        run.engine().scenes().openNow("BenchEmpty");
        state.ResumeTiming();
        run.open();
    }
}
BENCHMARK(BM_LevelSetup)->Arg(1)->Arg(24)->Arg(48)->Unit(benchmark::kMillisecond);

void BM_PlayFrame(benchmark::State& state) {
    BenchLevel run(static_cast<int>(state.range(0)));
    run.open();
    Maze& maze = run.find<Maze>();
    maze.clickPlayminiMap();
    maze.health = 1e9f;  // keep the level in play however long the benchmark runs
    maze.timePlay = 1e9f;
    run.engine().runFrames(10, 0.02f);
    for (auto _ : state) run.engine().frame(0.02f);
    state.counters["monsters"] =
        static_cast<double>(run.scene().findGameObjectsWithTag(tag::kDummie).size());
}
BENCHMARK(BM_PlayFrame)->Arg(48)->Unit(benchmark::kMicrosecond);
}  // namespace
