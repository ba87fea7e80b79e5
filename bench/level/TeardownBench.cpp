// Tearing a scene down: the level-48 maze level after its first frame, and a bench-only scene
// of the same pieces ten times over (ten mazes of level 48's size side by side, each with its
// monsters). Each reports its objects, colliders and bodies and the time per object:
// teardown is linear when the two agree. The scene is timed as set up, still in the caches
// (a small one fits them, a tenfold one does not), and cold: the caches filled with other
// memory first, as after play, where the two sizes start alike.
// BM_TeardownRatio tears down one maze and ten in turn, each iteration both, and reports the
// ratio of their times (time_ratio) next to that of their objects (objects_ratio, about 10):
// /0 as set up, where the one maze is still in the caches and the ten are not, so the ratio
// also holds the difference between cache and memory; /1 cold, the like-for-like figure.
// Each scene here is built on the pages the other's teardown left, so one_ms runs above
// BM_TeardownTenfold/1, where one maze follows one maze.
// "mimalloc" tells whether malloc in this run is mimalloc's (1) or the C library's (0).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <vector>

#if defined(MAZE_MIMALLOC)
#include <mimalloc.h>
#endif

#include "bench/support/BenchLevel.h"
#include "content/maze/MazePieces.h"
#include "content/maze/Monsters.h"
#include "level/LevelRules.h"
#include "level/Maze.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "vocab/Scenes.h"
#include "vocab/Tags.h"

namespace {
constexpr const char* kEmpty = "BenchEmpty";
constexpr const char* kTenfold = "BenchTenfold";
constexpr const char* kOneMaze = "BenchOneMaze";
constexpr const char* kTenMazes = "BenchTenMazes";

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

void buildMazes(Scene& s, int count) {
    LevelRules rules = LevelRules::of(LevelRules::kLastLevel);
    for (int k = 0; k < count; ++k)
        buildMaze(s, rules, k * (rules.columns + 2) * mazecontent::kCellSize);
}

int mazes = 10;
void buildTenfold(Scene& s) {
    buildMazes(s, mazes);
}

double mallocIsMimalloc() {
#if defined(MAZE_MIMALLOC)
    void* p = std::malloc(64);
    bool ours = mi_is_in_heap_region(p);
    std::free(p);
    return ours ? 1 : 0;
#else
    return 0;
#endif
}

// Reads through more memory than the processor's caches hold (twice a 32 MB last level).
void evictCaches() {
    static std::vector<std::uint64_t> other(std::size_t{64} << 20 >> 3, 1);
    std::uint64_t sum = 0;
    for (std::size_t i = 0; i < other.size(); i += 8) sum += other[i];
    benchmark::DoNotOptimize(sum);
}

enum class Caches { AsSetUp, Cold };

void registerBenchScenes(BenchLevel& run) {
    SceneManager& scenes = run.engine().scenes();
    scenes.registerScene(kEmpty, -1, {});
    scenes.registerScene(kTenfold, -1, buildTenfold);
    scenes.registerScene(kOneMaze, -1, [](Scene& s) { buildMazes(s, 1); });
    scenes.registerScene(kTenMazes, -1, [](Scene& s) { buildMazes(s, 10); });
}

struct Teardown {
    double seconds = 0.0;
    size_t objects = 0;
};

// Builds the scene, runs its first frame, in which the carved walls go and the components
// start, then times replacing it with an empty scene (only that).
Teardown timeTeardown(benchmark::State& state, BenchLevel& run, const char* scene, Caches caches) {
    Scene& s = run.engine().scenes().openNow(scene);
    run.engine().frame(0.02f);
    Teardown t;
    t.objects = s.objects().size();
    state.counters["colliders"] = s.system<PhysicsWorld>().colliderCount();
    state.counters["bodies"] = static_cast<double>(s.findObjectsOfType<Rigidbody>(true).size());
    if (caches == Caches::Cold) evictCaches();
    auto start = std::chrono::steady_clock::now();
    run.engine().scenes().openNow(kEmpty);
    t.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return t;
}

void tearDown(benchmark::State& state, const char* scene, Caches caches = Caches::AsSetUp) {
    BenchLevel run(LevelRules::kLastLevel);
    registerBenchScenes(run);
    Teardown total;
    for (auto _ : state) {
        Teardown t = timeTeardown(state, run, scene, caches);
        state.SetIterationTime(t.seconds);
        total.seconds += t.seconds;
        total.objects = t.objects;
    }
    state.counters["objects"] = static_cast<double>(total.objects);
    state.counters["ns_per_object"] =
        total.seconds * 1e9 /
        (static_cast<double>(total.objects) * static_cast<double>(state.iterations()));
    state.counters["mimalloc"] = mallocIsMimalloc();
}

void BM_TeardownLevel48(benchmark::State& state) {
    tearDown(state, scene::kMazeLevel);
}
BENCHMARK(BM_TeardownLevel48)->Unit(benchmark::kMillisecond)->Iterations(20)->UseManualTime();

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
    ->Iterations(5)
    ->UseManualTime();

void BM_TeardownTenfoldCold(benchmark::State& state) {
    mazes = static_cast<int>(state.range(0));
    tearDown(state, kTenfold, Caches::Cold);
}
BENCHMARK(BM_TeardownTenfoldCold)
    ->Arg(1)
    ->Arg(10)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->UseManualTime();

// range(0): 1 cold, 0 as set up. The order of the two alternates, so neither always follows
// the other's build. The time shown is the two teardowns together.
void BM_TeardownRatio(benchmark::State& state) {
    const Caches caches = state.range(0) ? Caches::Cold : Caches::AsSetUp;
    BenchLevel run(LevelRules::kLastLevel);
    registerBenchScenes(run);
    Teardown one, ten;
    bool oneFirst = true;
    for (auto _ : state) {
        Teardown a = timeTeardown(state, run, oneFirst ? kOneMaze : kTenMazes, caches);
        Teardown b = timeTeardown(state, run, oneFirst ? kTenMazes : kOneMaze, caches);
        Teardown& small = oneFirst ? a : b;
        Teardown& large = oneFirst ? b : a;
        one.seconds += small.seconds;
        one.objects = small.objects;
        ten.seconds += large.seconds;
        ten.objects = large.objects;
        state.SetIterationTime(a.seconds + b.seconds);
        oneFirst = !oneFirst;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters.erase("colliders");
    state.counters.erase("bodies");
    state.counters["one_ms"] = one.seconds * 1e3 / n;
    state.counters["ten_ms"] = ten.seconds * 1e3 / n;
    state.counters["objects_ratio"] =
        static_cast<double>(ten.objects) / static_cast<double>(one.objects);
    state.counters["time_ratio"] = ten.seconds / one.seconds;
    state.counters["mimalloc"] = mallocIsMimalloc();
}
BENCHMARK(BM_TeardownRatio)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10)
    ->UseManualTime();
}  // namespace
