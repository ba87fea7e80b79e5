#pragma once
// The autopilot's campaign (--autopilot --campaign): from a fresh profile at the main menu it
// plays level after level only through the game's own buttons, as a player would. On the
// menu it shops (ShopPolicy) and presses PLAY, which starts the highest level reached; the
// autopilot plays the level; after a win it goes HOME to shop again, after a loss it retries
// while hearts are left. It ends out of hearts, once level 48 is won or once it has won the
// levels it was given, and logs each level's outcome, the time it took and the level's time
// left, what it bought, the balances and the resident memory, then one summary line.
#include <chrono>
#include <glm/glm.hpp>
#include <optional>
#include <string>

#include "app/ButtonFinger.h"
#include "platform/core/EngineModule.h"

class Maze;
class Scene;

class Campaign : public EngineModule {
public:
    struct Result {
        int reached = 0;  // the highest level reached (49: all 48 won)
        bool finished = false;
        int wins = 0, losses = 0;
        double seconds = 0.0;  // wall clock
    };

    void pollEvents() override;
    void sceneLoaded(Scene& scene) override;

    // Stops the campaign once this many levels are won (0: no limit).
    void setLevelLimit(int levels) { levelLimit_ = levels; }
    bool over() const { return over_; }
    const Result& result() const { return result_; }
    // The summary line: the level reached and the balances.
    std::string summary() const;

private:
    // Where it is in a scene: the level played, or the menu's shop, then the way on.
    enum class Stage { Playing, Shopping, Leaving, Waiting };

    void menu(Scene& scene);
    void level(Scene& scene);
    void afterWin(Scene& scene, const Maze& maze);
    void afterLoss(Scene& scene, const Maze& maze);
    void logOutcome(const Maze& maze, const char* outcome);
    void logPurchases();
    void end(const char* why);
    bool tap(Scene& scene, const std::string& operation);

    ButtonFinger finger_{96};  // its own finger, free of the autopilot's
    bool levelLogged_ = false;
    Stage stage_ = Stage::Playing;
    std::string bought_;  // this visit of the shop, in order
    int purchases_ = 0;
    int levelLimit_ = 0;
    int levelPlayed_ = 0;
    float timeLeft_ = 0.0f;  // of the level's countdown, at the last frame of play
    bool over_ = false;
    Result result_;
    std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
    std::chrono::steady_clock::time_point levelStarted_ = started_;
};
