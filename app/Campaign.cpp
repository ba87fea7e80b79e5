/*
 * Runs a chain of levels as a small state machine, polled once a frame and pressing at most one
 * button each time. The scene's name picks menu or level, and stage_ says how far that scene has
 * got. Waiting is left only when sceneLoaded sets Playing again, so nothing is pressed or counted
 * twice while a load is on its way. The win and loss totals and the start time outlive the scenes;
 * end freezes the result and stops further polling.
 */
#include "app/Campaign.h"

#include <unistd.h>
#include <algorithm>
#include <cstdio>

#include "app/ShopPolicy.h"
#include "level/Maze.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiModule.h"
#include "progress/MNGMenu.h"
#include "vocab/SaveKeys.h"
#include "vocab/Scenes.h"

namespace {
// Bounds the shopping should nextPurchase keep naming something; at the limit the visit ends as if
// nothing more were wanted.
constexpr int kMaxPurchasesPerVisit = 60;

bool shown(const Ref<GameObject>& o) {
    return o && o->activeInHierarchy();
}

// Resident memory in megabytes (Linux: /proc/self/statm), 0 where unknown.
double residentMegabytes() {
    FILE* f = std::fopen("/proc/self/statm", "r");
    if (!f) return 0.0;
    long pages = 0, resident = 0;
    int n = std::fscanf(f, "%ld %ld", &pages, &resident);
    std::fclose(f);
    if (n != 2) return 0.0;
    // The second field of statm counts pages: 25600 pages of 4096 bytes make 100 MB.
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1048576.0;
}

std::string balances() {
    char text[160];
    std::snprintf(text, sizeof text, "gold %d, diamonds %d, hearts %d, rss %.1f MB",
                  Prefs::getInt(savekey::kGold), Prefs::getInt(savekey::kKimcuong),
                  Prefs::getInt(savekey::kHeart), residentMegabytes());
    return text;
}
}  // namespace

// Leaves finger_ alone, so a tap that was down when the scene changed is still lifted on the next
// poll.
void Campaign::sceneLoaded(Scene&) {
    levelLogged_ = false;
    stage_ = Stage::Playing;
    purchases_ = 0;
    bought_.clear();
    timeLeft_ = 0.0f;
}

bool Campaign::tap(Scene& scene, const std::string& operation) {
    return finger_.tap(scene, operation);
}

void Campaign::pollEvents() {
    if (over_) return;
    Engine* engine = Engine::current();
    Scene* scene = engine ? engine->scene() : nullptr;
    if (!scene) return;
    // Comes before the check for a pending load, so the finger goes up even when its own press
    // started that load.
    if (finger_.lift()) return;
    if (engine->scenes().loadPending()) return;
    if (scene->name() == scene::kMenuScreen) {
        menu(*scene);
    } else if (scene->name() == scene::kMazeLevel) {
        level(*scene);
    }
}

// The menu: the shop first, then PLAY.
void Campaign::menu(Scene& scene) {
    MNGMenu* m = scene.findObjectOfType<MNGMenu>();
    if (!m || m->loading()) return;
    // One step per poll, and the lift takes a poll of its own, so each press is released before
    // the next button is tried.
    switch (stage_) {
        case Stage::Playing:
            stage_ = tap(scene, "Shop") ? Stage::Shopping : Stage::Leaving;
            return;
        case Stage::Shopping:
            // tap stands last because it presses as it tests: it must not run once the list is
            // empty or the limit is reached. A missing button also ends the shopping.
            if (const char* op = shoppolicy::nextPurchase();
                op && purchases_ < kMaxPurchasesPerVisit && tap(scene, op)) {
                ++purchases_;
                bought_ += bought_.empty() ? op : std::string(", ") + op;
                return;
            }
            logPurchases();
            tap(scene, "tatShopping");
            stage_ = Stage::Leaving;
            return;
        case Stage::Leaving:
            if (tap(scene, "choitudau")) {
                stage_ = Stage::Waiting;
            } else {
                end("the menu has no PLAY button");
            }
            return;
        case Stage::Waiting:
            return;
    }
}

void Campaign::level(Scene& scene) {
    Maze* maze = scene.findObjectOfType<Maze>();
    if (!maze) return;
    // A maze without rows is not built yet, so the clock and the level number wait for it. The
    // time measured therefore includes the preview.
    if (!levelLogged_ && maze->rows() > 0) {  // set up
        levelLogged_ = true;
        levelPlayed_ = maze->levelNow();
        levelStarted_ = std::chrono::steady_clock::now();
        Log::info("campaign",
                  "level " + std::to_string(levelPlayed_) + " begins (" + balances() + ")");
    }
    if (maze->PlayingGame) timeLeft_ = maze->timePlay;      // a win zeroes it
    if (!maze->tatPanelbigen || maze->PlayingGame) return;  // the autopilot plays
    // Needs no stage check, unlike the two panels below: end sets over_, and pollEvents does
    // nothing after that.
    if (shown(maze->PanelFinishGame)) {
        ++result_.wins;
        logOutcome(*maze, "won");
        result_.finished = true;
        end("all levels won");
    } else if (shown(maze->PanelWin)) {
        afterWin(scene, *maze);
    } else if (shown(maze->PanelLose)) {
        afterLoss(scene, *maze);
    }
}

void Campaign::logOutcome(const Maze& maze, const char* outcome) {
    double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - levelStarted_).count();
    char text[160];
    std::snprintf(text, sizeof text, "level %d %s in %.1f s with %.0f health, %.1f s left (",
                  levelPlayed_, outcome, seconds, maze.health, timeLeft_);
    // Closes the bracket that the format string above leaves open before the balances.
    Log::info("campaign", text + balances() + ")");
}

void Campaign::logPurchases() {
    int next = std::max(1, Prefs::getInt(savekey::kLvcaonhat));  // 0 before the first PLAY
    Log::info("campaign", "bought before level " + std::to_string(next) + ": " +
                              (bought_.empty() ? std::string("nothing") : bought_));
}

// The win panel covers the level's shop button: HOME, to shop at the menu.
void Campaign::afterWin(Scene& scene, const Maze& maze) {
    // The panel stays up for many frames; without this check each of them would count another win.
    if (stage_ != Stage::Playing) return;
    ++result_.wins;
    logOutcome(maze, "won");
    // With a limit of 3 the third win ends the run here, before HOME is pressed.
    if (levelLimit_ > 0 && result_.wins >= levelLimit_) {
        end("the levels it was given are won");
        return;
    }
    // Set before the tap, so the following frames pass over the panel until the menu has loaded.
    stage_ = Stage::Waiting;
    if (!tap(scene, "clickHome")) end("the win panel has no HOME button");
}

// The loss panel: retry while a heart is left.
void Campaign::afterLoss(Scene& scene, const Maze& maze) {
    if (stage_ != Stage::Playing) return;
    ++result_.losses;
    logOutcome(maze, "lost");
    // Checked after the loss is counted and logged, so the last loss is in the summary too.
    if (Prefs::getInt(savekey::kHeart) < 1) {
        end("out of hearts");
        return;
    }
    stage_ = tap(scene, "clickLose") ? Stage::Waiting : Stage::Playing;
}

void Campaign::end(const char* why) {
    over_ = true;
    // Copied now so that summary gives the same level and time however much later it is called.
    result_.reached = Prefs::getInt(savekey::kLvcaonhat);
    result_.seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
    Log::info("campaign", std::string("ends: ") + why);
    Application::quit();
}

std::string Campaign::summary() const {
    // Before the end the time and the level are read live, so a run cut short by a frame limit
    // still gets a true summary.
    double seconds =
        over_ ? result_.seconds
              : std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
    char text[256];
    std::snprintf(text, sizeof text, "reached level %d%s, %d wins, %d losses, %.0f s; %s",
                  over_ ? result_.reached : Prefs::getInt(savekey::kLvcaonhat),
                  result_.finished ? " (all 48 won)" : "", result_.wins, result_.losses, seconds,
                  balances().c_str());
    return text;
}
