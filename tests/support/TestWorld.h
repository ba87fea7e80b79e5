#pragma once
// A headless engine running one scene that the test builds: real frames, real systems.
#include <functional>

#include "platform/core/Engine.h"
#include "platform/core/Random.h"

class TestWorld {
public:
    explicit TestWorld(std::function<void(Scene&)> build = {}, unsigned seed = 1234);
    Engine& engine() { return engine_; }
    Scene& scene() { return *engine_.scene(); }
    // Runs frames of dt seconds each (0.02 s by default: one physics step a frame).
    void frames(int count, float dt = 0.02f) { engine_.runFrames(count, dt); }
    // Runs frames until pred holds or maxFrames pass; returns whether it held.
    bool runUntil(const std::function<bool()>& pred, int maxFrames, float dt = 0.02f);
    // Runs frames until pred holds or wallSeconds of real time pass: for what another thread
    // does (a scene prepared on the loader's worker), which no frame count can bound.
    bool waitUntil(const std::function<bool()>& pred, double wallSeconds = 20.0, float dt = 0.02f);

private:
    Engine engine_;
};
