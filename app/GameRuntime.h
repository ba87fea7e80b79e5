#pragma once
// The game's engine with its modules in the order every run of the game uses them: the
// window and its event pump (or, headless, the stand-in that only feeds input), the
// automation drivers the run asks for, the interface, audio (silent when headless) with the
// player's saved sound settings, and the store's end-of-frame commit; the game's scenes are
// registered. The application, the benchmarks and the level tests all run frames through one of
// these.
//
// The automation modules are not owned and must outlive the runtime; the store too. The
// runtime does not install the store for Prefs (its owner does).
#include <functional>
#include <initializer_list>

#include "platform/audio/Audio.h"
#include "platform/audio/SoundBankLoader.h"
#include "platform/core/Engine.h"
#include "platform/core/HeapTrimModule.h"
#include "platform/render/RenderModule.h"
#include "platform/render/WindowConfig.h"
#include "platform/store/StoreCommitModule.h"
#include "platform/ui/UiModule.h"
#include "progress/SoundSettings.h"

class Store;

class GameRuntime {
public:
    GameRuntime(Store& store, const WindowConfig& window,
                std::initializer_list<EngineModule*> automation = {});
    ~GameRuntime();
    GameRuntime(const GameRuntime&) = delete;
    GameRuntime& operator=(const GameRuntime&) = delete;

    // A headless window configuration (no window, no GL, silent audio).
    static WindowConfig headless();

    Engine& engine() { return engine_; }
    RenderModule& render() { return render_; }
    Audio& audio() { return audio_; }
    UiModule& ui() { return ui_; }
    Store& store() { return store_; }
    // Called after every commit of the save, at the end of a frame or on pausing.
    void setAfterCommit(std::function<void()> afterCommit) {
        storeCommit_.afterCommit = std::move(afterCommit);
    }
    void afterCommit() {
        if (storeCommit_.afterCommit) storeCommit_.afterCommit();
    }
    Scene* scene() const { return engine_.scene(); }

private:
    Store& store_;
    RenderModule render_;
    Audio audio_;
    SoundSettings soundSettings_;  // the saved volumes and mute, on the audio's buses
    UiModule ui_;
    StoreCommitModule storeCommit_;
    SoundBankLoader soundLoader_;  // makes the sound bank after the first frame
    HeapTrimModule heapTrim_;
    Engine engine_;  // after its modules, so the scene closes while they still run
};
