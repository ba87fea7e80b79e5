#include "app/GameApp.h"

#include <chrono>

#include "app/Autopilot.h"
#include "app/GameRuntime.h"
#include "app/Report.h"
#include "app/ScriptRunner.h"
#include "content/Scenes.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/store/Prefs.h"
#include "platform/store/Store.h"
#include "vocab/SaveKeys.h"

namespace {
class FrameClock {
public:
    explicit FrameClock(float fixedDt)
        : fixedDt_(fixedDt), last_(std::chrono::steady_clock::now()) {}
    float next() {
        auto now = std::chrono::steady_clock::now();
        float real = std::chrono::duration<float>(now - last_).count();
        last_ = now;
        return fixedDt_ > 0.0f ? fixedDt_ : real;
    }

private:
    float fixedDt_;
    std::chrono::steady_clock::time_point last_;
};
WindowConfig windowConfig(const Options& options) {
    WindowConfig c;
    c.width = options.width;
    c.height = options.height;
    c.fullscreen = options.fullscreen;
    c.vsync = options.vsync;
    c.headless = options.headless;
    c.screenshotAtExit = options.screenshotPath;
    return c;
}
}  // namespace

// The script and the autopilot join the game's runtime as its automation drivers.
int runGame(const Options& options) {
    if (options.quiet) Log::setMinimumLevel(LogLevel::Warning);
    if (options.seed) Random::seed(*options.seed);

    Store store(options.savePath.empty() ? Store::defaultPath() : options.savePath);
    Prefs::setStore(&store);
    Log::info("app", "save file: " + store.path());

    ScriptRunner script;
    Autopilot autopilot;
    if (!options.scriptPath.empty() && !script.load(options.scriptPath)) {
        Prefs::setStore(nullptr);
        return script.exitCode();
    }
    GameRuntime runtime(
        store, windowConfig(options),
        {options.scriptPath.empty() ? nullptr : &script, options.autopilot ? &autopilot : nullptr});
    RenderModule& render = runtime.render();
    Engine& engine = runtime.engine();
    script.setScreenshot([&render](const std::string& path) { render.requestScreenshot(path); });

    if (options.level) {
        Prefs::setInt(savekey::kLevelnow, *options.level);
        store.commit();
    }
    std::string start = options.scene.empty() ? content::startScene() : options.scene;
    if (!engine.scenes().hasScene(start)) {
        Log::error("app", "no scene named \"" + start + "\"");
        Prefs::setStore(nullptr);
        return 2;
    }
    engine.scenes().openNow(start);

    float fixedDt =
        options.fixedDt > 0.0f ? options.fixedDt : (options.headless ? Time::kFixedStep : -1.0f);
    FrameClock clock(fixedDt);
    // On a fixed frame time a load completes at the end of the frame that asked for it, so
    // "frames N" after a load means the same on a busy machine as on an idle one.
    engine.scenes().setSynchronousLoads(fixedDt > 0.0f);
    for (int frame = 0; !engine.quitRequested(); ++frame) {
        if (options.frames >= 0 && frame >= options.frames) break;
        if (options.frames >= 0 && frame == options.frames - 1) render.lastFrameComing();
        engine.frame(clock.next());
    }
    if (options.autopilot) {
        Log::info("autopilot",
                  autopilot.reachedExit() ? "reached the exit" : "did not reach the exit");
    }
    if (!options.reportPath.empty()) writeReport(engine, options.reportPath);
    store.commit();
    Prefs::setStore(nullptr);
    return script.exitCode();
}
