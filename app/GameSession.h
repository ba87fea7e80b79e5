#pragma once
// One run of the game: the save, the window and renderer, sound, the interface, the
// automation and the engine, built from the command line. The frame loop belongs to the
// caller (a loop on the desktop, the browser's animation frames on the web), so a session
// outlives the function that starts it where the platform needs that.
#include <functional>
#include <memory>

#include "app/Options.h"

class Engine;
class RenderModule;
class Store;

class GameSession {
public:
    explicit GameSession(const Options& options);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // False when the session could not start (a bad script, an unknown scene); finish()
    // then gives the exit status.
    bool started() const;
    // Runs one frame; false once the run is over (quit asked for, or the frame count met).
    bool frame();
    // Writes the report asked for, commits the save and gives the exit status: 0, or 2
    // when an automation script failed or the report could not be written. Called once,
    // after the last frame.
    int finish();

    // Called after every commit of the save that wrote something (the browser copies the
    // save to its persistent storage then).
    void setAfterCommit(std::function<void()> afterCommit);

    Engine& engine();
    RenderModule& render();
    Store& store();

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};
