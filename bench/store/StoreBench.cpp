// What the save costs a frame: reading a handful of values, and the end-of-frame commit.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <string>

#include "platform/core/Log.h"
#include "platform/store/Store.h"

namespace {
namespace fs = std::filesystem;

// A save file in its own temp folder, removed afterwards.
class BenchSave {
public:
    BenchSave()
        : dir_(fs::temp_directory_path() / ("maze-store-bench-" + std::to_string(getpid()))) {
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    ~BenchSave() {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    std::string path() const { return (dir_ / "save.db").string(); }

private:
    fs::path dir_;
};

const std::array<std::string, 16> kKeys = {
    "gold",        "lives",      "level",      "xp",        "volume.music", "volume.sfx",
    "sensitivity", "fov",        "best.1",     "best.2",    "time.1",       "time.2",
    "ammo.pistol", "ammo.rifle", "health.max", "speed.walk"};
}  // namespace

// 16 lookups, even keys integers and odd keys floats, from a store holding 64 values.
static void BM_StoreRead16Keys(benchmark::State& state) {
    LogCapture quiet;
    BenchSave save;
    Store store(save.path());
    for (std::size_t i = 0; i < kKeys.size(); ++i) {
        if (i % 2 == 0) {
            store.setInt(kKeys[i], static_cast<int>(i));
        } else {
            store.setFloat(kKeys[i], static_cast<float>(i) * 0.5f);
        }
    }
    for (int i = 0; i < 48; ++i) store.setInt("filler." + std::to_string(i), i);
    store.commit();
    for (auto _ : state) {
        int ints = 0;
        float floats = 0.0f;
        for (std::size_t i = 0; i < kKeys.size(); i += 2) {
            ints += store.getInt(kKeys[i]);
            floats += store.getFloat(kKeys[i + 1]);
        }
        benchmark::DoNotOptimize(ints);
        benchmark::DoNotOptimize(floats);
    }
    state.SetItemsProcessed(state.iterations() * 16);
}
BENCHMARK(BM_StoreRead16Keys);

// The end of a frame that changed two values: one WAL transaction on a real file.
static void BM_StoreCommit2Keys(benchmark::State& state) {
    LogCapture quiet;
    BenchSave save;
    Store store(save.path());
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        store.setInt("gold", frame);
        store.setFloat("time", static_cast<float>(frame) * 0.02f);
        if (!store.commit()) {
            state.SkipWithError("commit failed");
            break;
        }
    }
}
BENCHMARK(BM_StoreCommit2Keys);
