#pragma once
// The real maze level for benchmarks: a save store on a temporary file with the level
// number written, a headless engine with the game's scenes, and a fixed seed.
#include <filesystem>
#include <memory>

#include "platform/core/Engine.h"
#include "platform/store/Store.h"

class BenchLevel {
public:
    explicit BenchLevel(int level);
    ~BenchLevel();
    BenchLevel(const BenchLevel&) = delete;
    BenchLevel& operator=(const BenchLevel&) = delete;

    Engine& engine() { return *engine_; }
    // Opens the maze level and runs its first frame, in which the level sets itself up.
    Scene& open();
    Scene& scene() { return *engine_->scene(); }
    template <class T>
    T& find() {
        return *scene().findObjectOfType<T>(true);
    }

private:
    std::filesystem::path file_;
    std::unique_ptr<Store> store_;
    std::unique_ptr<Engine> engine_;
};
