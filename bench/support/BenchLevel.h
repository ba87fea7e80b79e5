#pragma once
// The real maze level for benchmarks: a save store on a temporary file with the level
// number written, the game's runtime headless (interface, silent audio and the store's
// commit included), and a fixed seed.
#include <filesystem>
#include <memory>

#include "app/GameRuntime.h"
#include "platform/core/Engine.h"
#include "platform/store/Store.h"

class BenchLevel {
public:
    // Headless unless a window is asked for.
    explicit BenchLevel(int level, const WindowConfig& window = GameRuntime::headless());
    ~BenchLevel();
    BenchLevel(const BenchLevel&) = delete;
    BenchLevel& operator=(const BenchLevel&) = delete;

    Engine& engine() { return runtime_->engine(); }
    GameRuntime& runtime() { return *runtime_; }
    // Opens the maze level and runs its first frame, in which the level sets itself up.
    Scene& open();
    Scene& scene() { return *runtime_->scene(); }
    template <class T>
    T& find() {
        return *scene().findObjectOfType<T>(true);
    }

private:
    std::filesystem::path file_;
    std::unique_ptr<Store> store_;
    std::unique_ptr<GameRuntime> runtime_;
};
