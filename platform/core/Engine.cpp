#include "platform/core/Engine.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/Time.h"

Engine::Engine() {
    if (current_) Log::warning("engine", "a second Engine replaces the current one");
    current_ = this;
    Time::reset();
    scenes_.onSceneLoaded = [this](Scene& s) {
        for (auto* m : modules_) m->sceneLoaded(s);
    };
    scenes_.onSceneUnloading = [this](Scene& s) {
        for (auto* m : modules_) m->sceneUnloading(s);
    };
}

Engine::~Engine() {
    scenes_.onSceneLoaded = nullptr;
    scenes_.onSceneUnloading = nullptr;
    if (current_ == this) current_ = nullptr;
}

void Engine::addModule(EngineModule& module) {
    modules_.push_back(&module);
}

void Engine::removeModule(EngineModule& module) {
    modules_.erase(std::remove(modules_.begin(), modules_.end(), &module), modules_.end());
}

// The order of one frame. Everything runs on this thread.
void Engine::frame(float realSeconds) {
    // 1. Events: window, keys, pointers, controllers.
    for (auto* m : modules_) m->pollEvents();

    int steps = Time::advance(realSeconds);
    Scene* s = scene();
    if (s) {
        // 2. Physics steps: components created since the last pass start first (nothing
        //    touches a component before its start), then components' fixedUpdate, then the
        //    physics world's step and its contact and trigger callbacks.
        for (int i = 0; i < steps; ++i) {
            s->startPending();
            Time::setInFixedStep(true);
            s->fixedUpdate();
            s->physicsStep(Time::kFixedStep);
            Time::setInFixedStep(false);
        }
        // 3. Starts for components not yet started, then every-frame callbacks, then the
        //    systems that move things every frame (navigation agents).
        for (auto* m : modules_) m->beforeUpdate(*s);
        s->startPending();
        s->update();
        s->frameUpdateSystems(Time::deltaTime());
        // 4. Routines waiting for the next frame, for seconds, or for an operation.
        s->routines().resumeFrame();
        // 5. After-frame callbacks.
        s->lateUpdate();
        // 6. Cameras and canvases, then the immediate-mode pass.
        for (auto* m : modules_) m->render(*s);
        s->onGUI();
        for (auto* m : modules_) m->renderGui(*s);
        for (auto* m : modules_) m->present();
        // 7. End of frame: routines waiting for it, destructions, store commit, scene load.
        s->endOfFrame();
    }
    for (auto* m : modules_) m->endOfFrame();
    scenes_.applyPending();
}

void Application::quit() {
    if (Engine* e = Engine::current()) e->requestQuit();
}

bool Application::loadScene(std::string_view name) {
    Engine* e = Engine::current();
    return e && e->scenes().loadScene(name);
}

bool Application::loadScene(int buildIndex) {
    Engine* e = Engine::current();
    return e && e->scenes().loadScene(buildIndex);
}

std::shared_ptr<AsyncOperation> Application::loadSceneAsync(int buildIndex) {
    Engine* e = Engine::current();
    return e ? e->scenes().loadSceneAsync(buildIndex) : nullptr;
}
