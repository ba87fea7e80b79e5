#include "app/GameRuntime.h"

#include "content/Scenes.h"
#include "platform/store/Store.h"

GameRuntime::GameRuntime(Store& store, const WindowConfig& window,
                         std::initializer_list<EngineModule*> automation)
    : store_(store), render_(window), audio_(window.headless), storeCommit_(store) {
    render_.addPauseListener([this](bool paused) {
        audio_.setPaused(paused);
        if (!paused) return;
        store_.commit();  // the app may not come back from the background
        afterCommit();
    });
    // The window's pump starts each frame's input, the automation drivers inject theirs,
    // the interface dispatches pointers and draws.
    engine_.addModule(render_);
    for (EngineModule* m : automation) {
        if (m) engine_.addModule(*m);
    }
    engine_.addModule(ui_);
    engine_.addModule(audio_);
    engine_.addModule(soundSettings_);
    engine_.addModule(storeCommit_);
    engine_.addModule(soundLoader_);
    engine_.addModule(heapTrim_);
    content::registerScenes(engine_.scenes());
}

GameRuntime::~GameRuntime() = default;

WindowConfig GameRuntime::headless() {
    WindowConfig c;
    c.headless = true;
    return c;
}
