// The guns' and panels' per-frame work in the real maze level: the information panel's and
// the shop's refresh (their keys come from the store's memory), a pistol shot and a frame of
// laser beam (a ray cast each), and a launcher blast (a ray and a sphere overlap).
#include <benchmark/benchmark.h>

#include "bench/support/BenchLevel.h"
#include "level/Maze.h"
#include "platform/core/Scene.h"
#include "platform/store/Prefs.h"
#include "progress/ShoppingMNG.h"
#include "vocab/SaveKeys.h"
#include "weapons/LazeGun.h"
#include "weapons/RocketGun.h"
#include "weapons/ShootingRaycats.h"

namespace {
// The level set up and its first frame run.
struct Level : BenchLevel {
    explicit Level(int level) : BenchLevel(level) { open(); }
};

void BM_InfoPanelRefresh(benchmark::State& state) {
    Level level(10);
    Maze& maze = level.find<Maze>();
    for (auto _ : state) maze.showInforPanel();
}
BENCHMARK(BM_InfoPanelRefresh);

void BM_ShopRefresh(benchmark::State& state) {
    Level level(10);
    ShoppingMNG& shop = level.find<ShoppingMNG>();
    for (auto _ : state) shop.refresh();
}
BENCHMARK(BM_ShopRefresh);

// One pistol shot down the first corridor: flash, ray, store write. The flashes it leaves
// are removed by ending frames now and then, outside the timing.
void BM_PistolShot(benchmark::State& state) {
    Level level(static_cast<int>(state.range(0)));
    ShootingRaycats& pistol = level.find<ShootingRaycats>();
    Prefs::setInt(savekey::kDansungluc, 1 << 30);
    long shots = 0;
    for (auto _ : state) {
        pistol.roundsPerSecond = 1e9f;
        pistol.ShootingBullet();  // drains the cooldown
        pistol.ShootMethod();
        if (++shots % 256 == 0) {
            state.PauseTiming();
            level.engine().frame(1.0f);
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_PistolShot)->Arg(1)->Arg(48);

void BM_LaserFrame(benchmark::State& state) {
    Level level(static_cast<int>(state.range(0)));
    LazeGun& laser = level.find<LazeGun>();
    Prefs::setFloat(savekey::kDanlaser, 1e9f);
    long frames = 0;
    for (auto _ : state) {
        laser.ShootLaser();
        if (++frames % 256 == 0) {
            state.PauseTiming();
            level.engine().frame(1.0f);
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_LaserFrame)->Arg(1)->Arg(48);

// A launcher blast in the largest level: ray, effect and a sphere overlap among its walls.
void BM_LauncherBlast(benchmark::State& state) {
    Level level(48);
    RocketGun& launcher = level.find<RocketGun>();
    Prefs::setInt(savekey::kDanbapchuoi, 1 << 30);
    for (auto _ : state) {
        launcher.roundsPerSecond = 1e9f;
        launcher.ShootingBullet();
        launcher.ShootMethod();
        state.PauseTiming();
        level.engine().frame(1.0f);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LauncherBlast)->Unit(benchmark::kMicrosecond);
}  // namespace
