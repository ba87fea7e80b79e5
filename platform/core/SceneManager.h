#pragma once
// Scenes registered by name and build index. Loading by name replaces the running scene
// at the end of the frame; loading by index is asynchronous: the scene's preparation
// (textures, meshes) runs on the scene manager's worker thread (one for every load, started
// with the first) reporting progress up to 0.9, then the scene is swapped in on the main
// thread at the end of a frame and the operation reads done.
// With synchronous loads (runs on a fixed frame time), the end of the frame that asked
// for the load waits for the worker and swaps the scene in, so a scripted run counts the
// same frames after a load on every machine, however busy.
// Where there are no threads (the browser) the preparation runs on the main thread instead,
// one step at the end of each frame, with the same progress values.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/AsyncOperation.h"
#include "platform/core/Scene.h"
#include "platform/core/WorkerThread.h"

class SceneManager {
public:
    using BuildFn = std::function<void(Scene&)>;
    // Runs off the main thread; reports its own progress 0..1.
    using PrepareFn = std::function<void(const std::function<void(float)>& progress)>;
    // A preparation in steps: after step i of n the progress reads 0.9 * (i + 1) / n.
    using PrepareSteps = std::vector<std::function<void()>>;

    SceneManager() = default;
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    void registerScene(std::string name, int buildIndex, BuildFn build, PrepareFn prepare = {});
    void registerScene(std::string name, int buildIndex, BuildFn build, PrepareSteps steps);
    // Off: preparations run on the main thread in steps, one per frame (the default where
    // the platform has no threads).
    void setThreadedPrepare(bool threaded) { threadedPrepare_ = threaded; }
    bool threadedPrepare() const { return threadedPrepare_; }
    bool hasScene(std::string_view name) const;
    std::string sceneName(int buildIndex) const;  // empty when none

    bool loadScene(std::string_view name);  // false (and a log line) when unknown
    bool loadScene(int buildIndex);
    std::shared_ptr<AsyncOperation> loadSceneAsync(int buildIndex);  // null when unknown
    // Builds the scene at once (engine start-up and tests).
    Scene& openNow(std::string_view name);

    Scene* activeScene() const { return active_.get(); }
    bool loadPending() const { return !pendingName_.empty() || asyncOp_ != nullptr; }
    void setSynchronousLoads(bool on) { synchronousLoads_ = on; }
    bool synchronousLoads() const { return synchronousLoads_; }
    // The thread threaded preparations run on (a default id before the first).
    std::thread::id workerId() const { return worker_.id(); }
    // Called by the engine at the end of a frame; returns true when a new scene came in.
    bool applyPending();
    // Called whenever a scene has been swapped in (modules reset their per-scene state).
    std::function<void(Scene&)> onSceneLoaded;
    std::function<void(Scene&)> onSceneUnloading;

private:
    struct Entry {
        std::string name;
        int buildIndex;
        BuildFn build;
        PrepareFn prepare;
        PrepareSteps steps;
    };
    const Entry* byName(std::string_view name) const;
    const Entry* byIndex(int buildIndex) const;
    void swapIn(const Entry& entry);
    void startWorker(const Entry& entry);
    void prepareSlice();

    std::vector<Entry> entries_;
    std::unique_ptr<Scene> active_;
    std::string pendingName_;
    std::shared_ptr<AsyncOperation> asyncOp_;
    const Entry* asyncEntry_ = nullptr;
    WorkerThread worker_;
    bool onWorker_ = false;  // the load under way prepares on the worker
    std::shared_ptr<std::atomic<bool>> workerDone_;
    bool synchronousLoads_ = false;
    size_t stepsDone_ = 0;  // main-thread preparation: steps run so far
#ifdef __EMSCRIPTEN__
    bool threadedPrepare_ = false;
#else
    bool threadedPrepare_ = true;
#endif
};
