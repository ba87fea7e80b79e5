// The maze level, headless: setting a level up (maze, navigation mesh, monsters) and one
// frame of play with the level's monsters.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "content/Scenes.h"
#include "level/Maze.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/store/Prefs.h"
#include "platform/store/Store.h"

namespace {
struct LevelRun {
    std::filesystem::path file;
    std::unique_ptr<Store> store;
    std::unique_ptr<Engine> engine;

    explicit LevelRun(int level) {
        file = std::filesystem::temp_directory_path() / ("maze-bench-" + std::to_string(level) + ".db");
        std::filesystem::remove(file);
        store = std::make_unique<Store>(file.string());
        Prefs::setStore(store.get());
        Prefs::setInt("levelnow", level);
        engine = std::make_unique<Engine>();
        content::registerScenes(engine->scenes());
        Random::seed(42);
    }
    ~LevelRun() {
        engine.reset();
        Prefs::setStore(nullptr);
        store.reset();
        std::filesystem::remove(file);
    }
};

// The scene build and the first frame, in which the controller sets the level up.
void BM_LevelSetup(benchmark::State& state) {
    LevelRun run(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        run.engine->scenes().openNow(content::kMazeLevel);
        run.engine->frame(0.02f);
    }
}
BENCHMARK(BM_LevelSetup)->Arg(1)->Arg(24)->Arg(48)->Unit(benchmark::kMillisecond);

void BM_PlayFrame(benchmark::State& state) {
    LevelRun run(static_cast<int>(state.range(0)));
    run.engine->scenes().openNow(content::kMazeLevel);
    run.engine->frame(0.02f);
    Maze* maze = run.engine->scene()->findObjectOfType<Maze>();
    maze->clickPlayminiMap();
    maze->health = 1e9f;  // keep the level in play however long the benchmark runs
    maze->timePlay = 1e9f;
    run.engine->runFrames(10, 0.02f);
    for (auto _ : state) run.engine->frame(0.02f);
    state.counters["monsters"] = static_cast<double>(run.engine->scene()->findGameObjectsWithTag("Dummie").size());
}
BENCHMARK(BM_PlayFrame)->Arg(48)->Unit(benchmark::kMicrosecond);
}  // namespace
