#pragma once
// A platform service plugged into the frame loop (input, renderer, audio, store, the
// automation driver). Each hook runs at its point of the frame order in Engine.cpp.
class Scene;

class EngineModule {
public:
    virtual ~EngineModule() = default;
    virtual void pollEvents() {}            // 1. events
    virtual void beforeUpdate(Scene&) {}    // 3. before the per-frame callbacks (automation)
    virtual void render(Scene&) {}          // 6. cameras, then canvases
    virtual void renderGui(Scene&) {}       // 6. after the immediate-mode pass was collected
    virtual void present() {}               // 6. screenshot and buffer swap
    virtual void endOfFrame() {}            // 7. store commit
    virtual void sceneLoaded(Scene&) {}     // a new scene has been swapped in
    virtual void sceneUnloading(Scene&) {}  // the scene is about to be destroyed
};
