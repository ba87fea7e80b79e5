// Tearing a scene down: the level-48 maze level after its first frame, and a bench-only scene
// of the same pieces ten times over (ten mazes of level 48's size side by side, each with its
// monsters). Each reports its objects, colliders and bodies and the time per object:
// teardown is linear when the two agree. The scene is timed as set up, still in the caches
// (a small one fits them, a tenfold one does not), and cold: the caches filled with other
// memory first, as after play, where the two sizes start alike.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <vector>

#include "bench/support/BenchLevel.h"
#include "content/maze/MazePieces.h"
#include "content/maze/Monsters.h"
#include "level/LevelRules.h"
#include "level/Maze.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "vocab/Scenes.h"
#include "vocab/Tags.h"

namespace {
constexpr const char* kEmpty = "BenchEmpty";
constexpr const char* kTenfold = "BenchTenfold";

// One maze of the level's size carved here (its controller is off, so it never sets a level
// up), moved aside by offset, with the level's monsters on its floors.
void buildMaze(Scene& s, const LevelRules& rules, float offset) {
    using namespace mazecontent;
    GameObject& root = s.createObject("Maze");
    Maze& maze = root.addComponent<Maze>();
    maze.setEnabled(false);
    maze.Floor = floorTile();
    maze.thaythe = wallPanel();
    maze.Vedich = exitMarker();
    maze.configureGrid(rules.rows, rules.columns, kCellSize);
    maze.GenerateGrid();
    root.transform().setPosition({offset, 0, 0});
    std::vector<GameObject*> floors;
    for (Transform* c : root.transform().children()) {
        if (c->gameObject().compareTag(tag::kFloor)) floors.push_back(&c->gameObject());
    }
    for (int i = 0; i < rules.monsters; ++i) {
        GameObject* floor =
            floors[static_cast<size_t>(Random::rangeInt(0, static_cast<int>(floors.size())))];
        s.instantiate(*monster(static_cast<MonsterKind>(i % 5)),
                      floor->transform().position() + glm::vec3(0, 0.2f, 0), glm::quat(1, 0, 0, 0));
    }
}

int mazes = 10;
void buildTenfold(Scene& s) {
    LevelRules rules = LevelRules::of(LevelRules::kLastLevel);
    for (int k = 0; k < mazes; ++k)
        buildMaze(s, rules, k * (rules.columns + 2) * mazecontent::kCellSize);
}

// Reads through more memory than the processor's caches hold (twice a 32 MB last level).
void evictCaches() {
    static std::vector<std::uint64_t> other(std::size_t{64} << 20 >> 3, 1);
    std::uint64_t sum = 0;
    for (std::size_t i = 0; i < other.size(); i += 8) sum += other[i];
    benchmark::DoNotOptimize(sum);
}

enum class Caches { AsSetUp, Cold };

// Builds the scene (untimed), runs its first frame, in which the carved walls go and the
// components start, then times replacing it with an empty scene.
void tearDown(benchmark::State& state, const char* scene, Caches caches = Caches::AsSetUp) {
    BenchLevel run(LevelRules::kLastLevel);
    run.engine().scenes().registerScene(kEmpty, -1, {});
    run.engine().scenes().registerScene(kTenfold, -1, buildTenfold);
    size_t objects = 0;
    double seconds = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        Scene& s = run.engine().scenes().openNow(scene);
        run.engine().frame(0.02f);
        objects = s.objects().size();
        state.counters["colliders"] = s.system<PhysicsWorld>().colliderCount();
        state.counters["bodies"] = static_cast<double>(s.findObjectsOfType<Rigidbody>(true).size());
        if (caches == Caches::Cold) evictCaches();
        state.ResumeTiming();
        auto start = std::chrono::steady_clock::now();
        run.engine().scenes().openNow(kEmpty);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["objects"] = static_cast<double>(objects);
    state.counters["ns_per_object"] =
        seconds * 1e9 / (static_cast<double>(objects) * static_cast<double>(state.iterations()));
}

void BM_TeardownLevel48(benchmark::State& state) {
    tearDown(state, scene::kMazeLevel);
}
BENCHMARK(BM_TeardownLevel48)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_TeardownTenfold(benchmark::State& state) {
    mazes = static_cast<int>(state.range(0));
    tearDown(state, kTenfold);
}
BENCHMARK(BM_TeardownTenfold)
    ->Arg(1)
    ->Arg(2)
    ->Arg(5)
    ->Arg(10)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

void BM_TeardownTenfoldCold(benchmark::State& state) {
    mazes = static_cast<int>(state.range(0));
    tearDown(state, kTenfold, Caches::Cold);
}
BENCHMARK(BM_TeardownTenfoldCold)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(5);
}  // namespace
