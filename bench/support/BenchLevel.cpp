/*
 * Runs a maze level on a throwaway store file, which the destructor deletes. The constructor
 * writes the level number before building the runtime; open() then loads the scene.
 */
#include "bench/support/BenchLevel.h"

#include <unistd.h>
#include <atomic>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/store/Prefs.h"
#include "vocab/SaveKeys.h"
#include "vocab/Scenes.h"

BenchLevel::BenchLevel(int level, const WindowConfig& window) {
    Log::setMinimumLevel(LogLevel::Warning);  // a line per loaded level would drown the figures
    static std::atomic<int> counter{0};
    // The process id separates parallel runs, and the counter separates levels within one run.
    file_ = std::filesystem::temp_directory_path() /
            ("maze-bench-" + std::to_string(getpid()) + "-" + std::to_string(counter++) + ".db");
    std::filesystem::remove(file_);
    store_ = std::make_unique<Store>(file_.string());
    Prefs::setStore(store_.get());
    Prefs::setInt(savekey::kLevelnow, level);
    runtime_ = std::make_unique<GameRuntime>(*store_, window);
    Random::seed(42);
}

BenchLevel::~BenchLevel() {
    // The runtime was built on the store, so it goes first; Prefs drops its pointer before the
    // store dies.
    runtime_.reset();
    Prefs::setStore(nullptr);
    store_.reset();
    for (const char* suffix : {"", "-wal", "-shm"})
        std::filesystem::remove(file_.string() + suffix);
}

Scene& BenchLevel::open() {
    Scene& s = engine().scenes().openNow(scene::kMazeLevel);
    engine().frame(0.02f);
    return s;
}
