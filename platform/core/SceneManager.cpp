/*
 * Keeps the registered scenes and the running one, and puts a new scene in place through swapIn. A
 * load only records a request: a name in pendingName_, or an operation in asyncOp_ with its entry
 * in asyncEntry_ and a done flag that the preparation raises. applyPending acts on these at the
 * end of a frame, while openNow swaps at once. asyncEntry_ points into entries_, so scenes have to
 * be registered before a load starts, not during it.
 */
#include "platform/core/SceneManager.h"

#include <algorithm>

#include "platform/core/Log.h"

SceneManager::~SceneManager() {
    // The wait comes first so that no preparation is still running while the scene is torn down.
    worker_.wait();
    if (active_ && onSceneUnloading) onSceneUnloading(*active_);
    active_.reset();
}

void SceneManager::registerScene(std::string name, int buildIndex, BuildFn build,
                                 PrepareFn prepare) {
    entries_.push_back({std::move(name), buildIndex, std::move(build), std::move(prepare), {}});
}

void SceneManager::registerScene(std::string name, int buildIndex, BuildFn build,
                                 PrepareSteps steps) {
    entries_.push_back({std::move(name), buildIndex, std::move(build), {}, std::move(steps)});
}

const SceneManager::Entry* SceneManager::byName(std::string_view name) const {
    for (const auto& e : entries_) {
        if (e.name == name) return &e;
    }
    return nullptr;
}

const SceneManager::Entry* SceneManager::byIndex(int buildIndex) const {
    for (const auto& e : entries_) {
        if (e.buildIndex == buildIndex) return &e;
    }
    return nullptr;
}

bool SceneManager::hasScene(std::string_view name) const {
    return byName(name) != nullptr;
}

std::string SceneManager::sceneName(int buildIndex) const {
    const Entry* e = byIndex(buildIndex);
    return e ? e->name : std::string();
}

bool SceneManager::loadScene(std::string_view name) {
    if (!byName(name)) {
        Log::error("scenes", "no scene named \"" + std::string(name) + "\" is registered");
        return false;
    }
    // Only the request is kept: a second call before the end of the frame overwrites the first.
    pendingName_ = std::string(name);
    return true;
}

bool SceneManager::loadScene(int buildIndex) {
    const Entry* e = byIndex(buildIndex);
    if (!e) {
        Log::error("scenes", "no scene has build index " + std::to_string(buildIndex));
        return false;
    }
    pendingName_ = e->name;
    return true;
}

std::shared_ptr<AsyncOperation> SceneManager::loadSceneAsync(int buildIndex) {
    const Entry* e = byIndex(buildIndex);
    if (!e) {
        Log::error("scenes", "no scene has build index " + std::to_string(buildIndex));
        return nullptr;
    }
    // The index is not compared: asking for scene 3 while scene 2 is preparing returns scene 2's
    // operation, and 3 is not queued.
    if (asyncOp_) return asyncOp_;  // one load at a time: hand back the one under way
    asyncOp_ = std::make_shared<AsyncOperation>();
    asyncEntry_ = e;
    workerDone_ = std::make_shared<std::atomic<bool>>(false);
    stepsDone_ = 0;
    onWorker_ = threadedPrepare_;
    if (onWorker_) startWorker(*e);
    return asyncOp_;
}

void SceneManager::startWorker(const Entry& entry) {
    // The job gets copies rather than this or the entry, so the operation and the flag are all it
    // shares with the manager.
    auto op = asyncOp_;
    auto done = workerDone_;
    PrepareFn prepare = entry.prepare;
    PrepareSteps steps = entry.steps;
    worker_.post([op, done, prepare, steps] {
        if (prepare) {
            prepare([&op](float p) { op->progress = 0.9f * std::clamp(p, 0.0f, 1.0f); });
        }
        for (size_t i = 0; i < steps.size(); ++i) {
            steps[i]();
            op->progress = 0.9f * static_cast<float>(i + 1) / static_cast<float>(steps.size());
        }
        // The flag goes up after the last write to progress, since the main thread takes the load
        // over once it reads true.
        op->progress = 0.9f;
        *done = true;
    });
}

// One frame's share of a preparation on the main thread: its next step, or the whole of a
// preparation given as one function.
void SceneManager::prepareSlice() {
    const Entry& e = *asyncEntry_;
    if (stepsDone_ < e.steps.size()) {
        e.steps[stepsDone_]();
        ++stepsDone_;
        asyncOp_->progress =
            0.9f * static_cast<float>(stepsDone_) / static_cast<float>(e.steps.size());
        // With 3 steps the calls leave progress at 0.3, 0.6 and 0.9; only the third gets past this
        // return to raise the flag.
        if (stepsDone_ < e.steps.size()) return;
    } else if (e.prepare) {
        e.prepare([this](float p) { asyncOp_->progress = 0.9f * std::clamp(p, 0.0f, 1.0f); });
    }
    asyncOp_->progress = 0.9f;
    *workerDone_ = true;
}

Scene& SceneManager::openNow(std::string_view name) {
    const Entry* e = byName(name);
    if (!e) {
        Log::error("scenes", "no scene named \"" + std::string(name) + "\"; opening an empty one");
        static const Entry empty{"Empty", -1, {}, {}, {}};
        e = &empty;
    }
    swapIn(*e);
    return *active_;
}

void SceneManager::swapIn(const Entry& entry) {
    if (active_ && onSceneUnloading) onSceneUnloading(*active_);
    active_.reset();  // the old scene goes whole before the new one is built
    active_ = std::make_unique<Scene>(entry.name, entry.buildIndex);
    {
        // Closing this block wakes the components that build added, so onSceneLoaded runs after
        // that. activeScene() already returns the new scene during the build.
        Scene::BuildScope scope(*active_);
        if (entry.build) entry.build(*active_);
    }
    Log::info("scenes", "loaded \"" + entry.name + "\"");
    if (onSceneLoaded) onSceneLoaded(*active_);
}

bool SceneManager::applyPending() {
    // Without a worker: one step a frame, and the scene comes in at the end of the frame
    // that ran the last one; synchronous loads run every step at once.
    if (asyncOp_ && !onWorker_ && workerDone_ && !*workerDone_) {
        prepareSlice();
        while (synchronousLoads_ && !*workerDone_) prepareSlice();
        if (!*workerDone_) return false;
    }
    if (asyncOp_ && synchronousLoads_) worker_.wait();  // the preparation is done then
    if (asyncOp_ && workerDone_ && *workerDone_) {
        worker_.wait();  // the preparation has let go of what it held
        // The load's fields are emptied before swapIn because build functions and callbacks run
        // inside it: a load they ask for would otherwise be handed this finished operation, or be
        // wiped afterwards. isDone is set once onSceneLoaded has returned.
        auto op = asyncOp_;
        const Entry* e = asyncEntry_;
        asyncOp_.reset();
        asyncEntry_ = nullptr;
        pendingName_.clear();
        swapIn(*e);
        op->progress = 1.0f;
        op->isDone = true;
        return true;
    }
    if (pendingName_.empty()) return false;
    const Entry* e = byName(pendingName_);
    // Cleared before the swap, so a name requested while the new scene is building stays for the
    // next call.
    pendingName_.clear();
    if (!e) return false;
    swapIn(*e);
    return true;
}
