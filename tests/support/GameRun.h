#pragma once
// The game itself, headless, for level tests: a real save store on a temporary file and the
// game's runtime (its modules in the game's order, its scenes). Nothing is open until a test
// opens a scene; write the saved values the scene reads first.
#include "app/GameRuntime.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "tests/support/TempStore.h"

class GameRun {
public:
    // Headless unless a window is asked for (an offscreen one renders frames to read back).
    explicit GameRun(const WindowConfig& window = GameRuntime::headless())
        : runtime_(save_.store(), window) {}

    GameRuntime& runtime() { return runtime_; }
    Engine& engine() { return runtime_.engine(); }
    Scene& scene() { return *runtime_.scene(); }
    Store& store() { return save_.store(); }

    // Seeds the shared generator, then opens the scene by name at once.
    Scene& open(const char* sceneName, unsigned seed) {
        Random::seed(seed);
        return engine().scenes().openNow(sceneName);
    }
    void frames(int count, float dt = 0.02f) { engine().runFrames(count, dt); }

private:
    TempStore save_;
    GameRuntime runtime_;
};
