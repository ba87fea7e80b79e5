/*
 * Opens a single test scene in an engine and steps it until a condition holds, bounded by frames
 * or by real time.
 */
#include "tests/support/TestWorld.h"

#include <chrono>
#include <thread>

TestWorld::TestWorld(std::function<void(Scene&)> build, unsigned seed) {
    // Seeding comes before opening, so that random draws made while the scene opens repeat from
    // run to run.
    Random::seed(seed);
    engine_.scenes().registerScene("Test", 0, std::move(build));
    engine_.scenes().openNow("Test");
}

bool TestWorld::runUntil(const std::function<bool()>& pred, int maxFrames, float dt) {
    for (int i = 0; i < maxFrames; ++i) {
        if (pred()) return true;
        engine_.frame(dt);
    }
    // The last frame may have met the condition, so it is checked once more.
    return pred();
}

bool TestWorld::waitUntil(const std::function<bool()>& pred, double wallSeconds, float dt) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(wallSeconds);
    while (!pred()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        engine_.frame(dt);
        std::this_thread::yield();  // let the worker have the core on a busy machine
    }
    return true;
}
