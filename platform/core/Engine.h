#pragma once
// The frame loop. One Engine exists at a time (Engine::current()); the game's scenes, the
// tests and the benchmarks all drive frames through frame().
#include <vector>

#include "platform/core/EngineModule.h"
#include "platform/core/SceneManager.h"

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine* current() { return current_; }

    SceneManager& scenes() { return scenes_; }
    Scene* scene() const { return scenes_.activeScene(); }

    // Modules are not owned; they run in the order added.
    void addModule(EngineModule& module);
    void removeModule(EngineModule& module);

    // Runs one frame of realSeconds (clamped to 1/3 s, then scaled by the time scale).
    void frame(float realSeconds);
    void runFrames(int count, float realSeconds) {
        for (int i = 0; i < count && !quitRequested_; ++i) frame(realSeconds);
    }

    void requestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

private:
    static inline Engine* current_ = nullptr;
    SceneManager scenes_;
    std::vector<EngineModule*> modules_;
    bool quitRequested_ = false;
};

// Operations the game's components reach through the running engine.
class Application {
public:
    static void quit();
    static bool loadScene(std::string_view name);
    static bool loadScene(int buildIndex);
    static std::shared_ptr<AsyncOperation> loadSceneAsync(int buildIndex);
};
