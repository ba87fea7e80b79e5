/*
 * Sets up a run from its options, steps it frame by frame and gives the exit status. The
 * constructor fills Parts in a fixed order: logging and seed, save file, script, runtime, then the
 * first scene. If a step fails it stores a status and returns with started false; frame then
 * returns false at once and finish passes that status on. The caller loops on frame until it is
 * false, then calls finish while the session still exists. The destructor takes the runtime down
 * before the store it uses.
 */
#include "app/GameSession.h"

#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <optional>
#include <vector>

#include "app/Autopilot.h"
#include "app/Campaign.h"
#include "app/GameRuntime.h"
#include "app/Report.h"
#include "app/ScriptRunner.h"
#include "content/Scenes.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/render/SafeArea.h"
#include "platform/store/Prefs.h"
#include "platform/store/Store.h"
#include "vocab/SaveKeys.h"

namespace {
// Gives each frame its length: the fixed one when positive, else the real time since the last
// call.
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

// Returns its argument so that it can run inside the initializer of the first member of Parts,
// before the store is opened.
const Options& applyLogging(const Options& options) {
    if (options.quiet) Log::setMinimumLevel(LogLevel::Warning);
    if (options.seed) Random::seed(*options.seed);
    const auto& m = options.safeMargin;
    SafeArea::setMargin({m[0], m[1], m[2], m[3]});
    return options;
}

std::vector<Store::KeyKind> savedKeyKinds() {
    std::vector<Store::KeyKind> kinds;
    for (const savekey::KeyKind& k : savekey::kAll) kinds.push_back({k.key, k.isFloat});
    return kinds;
}

// Tells whoever holds the other end of fd that the first frame is on screen, then closes
// it. A reader that has gone away costs the game nothing (no SIGPIPE).
void tellFirstFrame(int fd) {
    static const char kLine[] = "first frame\n";
    // Both are zeroed, which leaves the handler's flags at 0.
    struct sigaction ignore {
    }, previous{};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGPIPE, &ignore, &previous);
    ssize_t written;
    do {
        // Minus 1 leaves out the terminating null, so 12 bytes go out. A signal that interrupts
        // the write makes it try again.
        written = write(fd, kLine, sizeof kLine - 1);
    } while (written < 0 && errno == EINTR);
    // Kept at once, since the sigaction and close calls below may overwrite errno.
    int error = written < 0 ? errno : 0;
    sigaction(SIGPIPE, &previous, nullptr);
    close(fd);
    if (error)
        Log::warning("app", "--ready-fd " + std::to_string(fd) + ": " + std::strerror(error));
}

// A positive option wins, then headless runs take the engine's fixed step; -1 tells FrameClock to
// use real time.
float fixedDtOf(const Options& o) {
    return o.fixedDt > 0.0f ? o.fixedDt : (o.headless ? Time::kFixedStep : -1.0f);
}
}  // namespace

// The script and the autopilot join the game's runtime as its automation drivers.
struct GameSession::Parts {
    // Members are built in this order and destroyed in reverse. The store and the drivers come
    // before the runtime because it only refers to them, and fixedDt before clock because clock is
    // built from it.
    Options options;
    Store store;
    ScriptRunner script;
    Autopilot autopilot;
    Campaign campaign;
    std::optional<GameRuntime> runtime;
    float fixedDt;
    FrameClock clock;
    int frame = 0;
    bool started = false;
    int status = 0;

    explicit Parts(const Options& o)
        : options(applyLogging(o)),
          store(o.savePath.empty() ? Store::defaultPath() : o.savePath),
          fixedDt(fixedDtOf(o)),
          clock(fixedDt) {}
};

GameSession::GameSession(const Options& options) : parts_(std::make_unique<Parts>(options)) {
    Parts& p = *parts_;
    p.store.carryOverKinds(savedKeyKinds());
    // Has to precede the first Prefs read, which is the campaign's check below.
    Prefs::setStore(&p.store);
    Log::info("app", "save file: " + p.store.path());
    if (!options.scriptPath.empty() && !p.script.load(options.scriptPath)) {
        p.status = p.script.exitCode();
        return;
    }
    if (options.campaign && Prefs::getInt(savekey::kLandau) != 0) {
        Log::error("campaign", "a campaign starts from a fresh profile: give --save a new file");
        p.status = 2;
        return;
    }
    // In a campaign the end of one level must not quit the run; Campaign presses on from the end
    // panels instead.
    p.autopilot.setEndsRun(!options.campaign);
    p.campaign.setLevelLimit(options.campaignLevels);
    // Null entries are skipped by the runtime. The others point into Parts, which lives on the
    // heap and so does not move.
    p.runtime.emplace(
        p.store, windowConfig(options),
        std::initializer_list<EngineModule*>{options.scriptPath.empty() ? nullptr : &p.script,
                                             options.autopilot ? &p.autopilot : nullptr,
                                             options.campaign ? &p.campaign : nullptr});
    RenderModule& render = p.runtime->render();
    if (options.readyFd >= 0) {
        int fd = options.readyFd;
        // The descriptor is captured by value, as the listener runs long after this block has
        // ended.
        render.setFirstFrameListener([fd] { tellFirstFrame(fd); });
    }
    // Headless there is no picture: a script's screenshot then stops the run.
    if (!options.headless) {
        p.script.setScreenshot(
            [&render](const std::string& path) { render.requestScreenshot(path); });
    }
    Engine& engine = p.runtime->engine();

    // Written before openNow below, so the opening scene already finds the chosen level.
    if (options.level) {
        Prefs::setInt(savekey::kLevelnow, *options.level);
        p.store.commit();
    }
    std::string start = options.scene.empty() ? content::startScene() : options.scene;
    if (!engine.scenes().hasScene(start)) {
        Log::error("app", "no scene named \"" + start + "\"");
        p.status = 2;
        return;
    }
    engine.scenes().openNow(start);
    // On a fixed frame time a load completes at the end of the frame that asked for it, so
    // "frames N" after a load means the same on a busy machine as on an idle one.
    engine.scenes().setSynchronousLoads(p.fixedDt > 0.0f);
    p.started = true;
}

// The runtime goes first, while Prefs still has its store. Prefs is then detached before Parts
// destroys that store, or it would keep a dangling pointer.
GameSession::~GameSession() {
    parts_->runtime.reset();
    Prefs::setStore(nullptr);
}

bool GameSession::started() const {
    return parts_->started;
}

// With a limit of 3, frames 0, 1 and 2 run, lastFrameComing is called before frame 2, and that
// call returns false. A limit of 0 runs none and a negative one never stops the loop.
bool GameSession::frame() {
    Parts& p = *parts_;
    if (!p.started) return false;
    Engine& engine = p.runtime->engine();
    if (engine.quitRequested()) return false;
    if (p.options.frames >= 0 && p.frame >= p.options.frames) return false;
    if (p.options.frames >= 0 && p.frame == p.options.frames - 1)
        p.runtime->render().lastFrameComing();
    engine.frame(p.clock.next());
    ++p.frame;
    return !engine.quitRequested() && (p.options.frames < 0 || p.frame < p.options.frames);
}

int GameSession::finish() {
    Parts& p = *parts_;
    if (!p.started) return p.status;
    if (p.options.campaign) {
        Log::info("campaign", p.campaign.summary());
    } else if (p.options.autopilot) {
        Log::info("autopilot",
                  p.autopilot.reachedExit() ? "reached the exit" : "did not reach the exit");
    }
    int status = p.script.exitCode();
    // A report that cannot be written overrides the script's status.
    if (!p.options.reportPath.empty() && !writeReport(p.runtime->engine(), p.options.reportPath))
        status = 2;
    p.store.commit();
    // This commit goes straight to the store, so the listener has to be called by hand.
    p.runtime->afterCommit();
    return status;
}

void GameSession::setAfterCommit(std::function<void()> afterCommit) {
    // Does nothing when the constructor stopped before building the runtime.
    if (parts_->runtime) parts_->runtime->setAfterCommit(std::move(afterCommit));
}

// Call this only after a start that succeeded: a script that fails to load, for one, leaves the
// runtime empty, and there is no check here.
Engine& GameSession::engine() {
    return parts_->runtime->engine();
}

RenderModule& GameSession::render() {
    return parts_->runtime->render();
}

Store& GameSession::store() {
    return parts_->store;
}
