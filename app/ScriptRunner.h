#pragma once
// Runs an automation script: a plain text file of commands, one per line, run in order from
// the first frame; '#' starts a comment, blank lines are skipped.
//
//   wait SECONDS             the next command runs once that much real (unscaled) time passed
//   frames N                 ... once N frames passed
//   loaded [SECONDS]         ... once no scene load is under way; a load still going after
//                            SECONDS of wall-clock time (20 by default) stops the script
//   tap OPERATION [N]        presses the active button bound to OPERATION (and argument N)
//                            at its centre this frame and releases it the next; the command
//                            after runs the frame after that (a scene the tap loads is in)
//   press OPERATION [N]      holds that button down (its own pointer, free of the others)
//   release OPERATION [N]    lets it go
//   joystick X Y             sets the scene's joystick to (X, Y) (-1..1, +Y up); 0 0 frees it
//   touch ID down|move|up X Y  finger ID (1..98) goes down, moves or lifts at (X, Y), in
//                            fractions of the screen from its top-left corner (0..1); it is
//                            a pointer of its own, so several fingers work at once and reach
//                            whatever is under them (the joystick, a look drag, a button)
//   key NAME down|up         a key event (names as in Input.h)
//   set KEY int|float VALUE  a store write (a key of the game only with the kind it is saved
//                            with)
//   screenshot PATH          through the screenshot callback
//   report PATH              the JSON state report ("-" is standard output)
//   quit                     ends the game
//
// Commands run in pollEvents, after the window's event pump has started the frame's input,
// so injected pointers reach the UI module the same frame. An unknown command or bad
// arguments (found when the script loads), a screenshot with no renderer, a report that
// cannot be written, or a button or joystick that is not there, stops the script with
// "FILE:LINE: what went wrong" in the log, asks the game to quit and sets
// exitCode() to 2.
#include <chrono>
#include <cstddef>
#include <functional>
#include <glm/glm.hpp>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/EngineModule.h"
#include "platform/input/Input.h"

class ScriptRunner : public EngineModule {
public:
    static constexpr int kTapPointer = 99;  // pointer id of taps (0 is the mouse, 1.. fingers)
    static constexpr int kFirstHoldPointer = 100;  // press/release pointers count up from here

    // Reads and checks a script; false (failed() set, the error logged) when it cannot be
    // read or a line is wrong.
    bool load(const std::string& path);
    bool loadText(std::string_view text, std::string fileName);

    // Saves a screenshot of the current frame to a path (the render module's
    // requestScreenshot, set by the app; headless it only warns). With none set, a
    // screenshot command fails the script.
    void setScreenshot(std::function<void(const std::string&)> screenshot) {
        screenshot_ = std::move(screenshot);
    }

    bool loaded() const { return !commands_.empty() || loadedEmpty_; }
    bool finished() const { return next_ >= commands_.size() && !blocked(); }
    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }
    int exitCode() const { return failed() ? 2 : 0; }

    void pollEvents() override;

private:
    enum class Op {
        Wait,
        Frames,
        Loaded,
        Tap,
        Press,
        Release,
        Joystick,
        Touch,
        Key,
        Set,
        Screenshot,
        Report,
        Quit
    };
    struct Command {
        int line = 0;
        Op op = Op::Quit;
        std::string text;           // operation, key name, store key or path
        std::optional<int> number;  // tap/press argument; set int value
        float a = 0, b = 0;         // seconds, joystick x/y, set float value
        long frames = 0;
        bool flag = false;                        // key down; set as float
        PointerPhase phase = PointerPhase::Down;  // touch
    };
    bool parseLine(std::string_view line, int number, Command& out, std::string& error) const;
    bool blocked() const {
        return waitFrames_ > 0 || waitSeconds_ > 0 || tapRelease_.has_value() ||
               loadDeadline_.has_value();
    }
    // Holds the script while a scene load is under way; false when the deadline passed.
    bool waitForLoad();
    // Runs one command; false when it failed (the run is over).
    bool run(const Command& c);
    bool runTap(const Command& c);
    bool runPress(const Command& c, bool down);
    bool runJoystick(const Command& c);
    bool runTouch(const Command& c);
    void fail(int line, const std::string& message);
    std::string where(int line) const;
    std::string buttonName(const Command& c) const;

    std::string fileName_ = "script";
    std::vector<Command> commands_;
    bool loadedEmpty_ = false;
    std::size_t next_ = 0;
    long waitFrames_ = 0;
    double waitSeconds_ = 0;
    std::optional<glm::vec2> tapRelease_;
    std::optional<std::chrono::steady_clock::time_point> loadDeadline_;
    int loadLine_ = 0;
    float loadLimit_ = 0;
    std::map<std::string, std::pair<int, glm::vec2>> held_;  // button name -> pointer, position
    int nextHoldPointer_ = kFirstHoldPointer;
    std::set<int> fingers_;  // touch fingers down
    bool stopped_ = false;
    std::string error_;
    std::function<void(const std::string&)> screenshot_;
};
