/*
 * Plays an automation script against the running game. The whole text is parsed into commands
 * before the first one runs, so a mistake on the last line stops the script before it has touched
 * anything. After that pollEvents, called once a frame, runs commands one after another until one
 * has to wait; the wait is kept in members and counted down by later calls. Taps, presses and
 * touches are sent as pointer events through Input. A failure at any stage goes through fail,
 * which records the message, stops the script and quits the application.
 */
#include "app/ScriptRunner.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/Report.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/render/Draw2D.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/UiModule.h"
#include "vocab/SaveKeys.h"

namespace {
// The views point into the line and last no longer than its text, so parseLine copies what a
// command keeps. A '#' starts a comment only at the start of a token: "tap Go#1 # twice" gives
// "tap" and "Go#1". There is no quoting, so an argument cannot contain blanks.
std::vector<std::string_view> tokens(std::string_view line) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        if (i >= line.size() || line[i] == '#') break;  // the rest is a comment
        size_t start = i;
        while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        out.push_back(line.substr(start, i - start));
    }
    return out;
}

// Reads a long, which may be wider than int; callers that store an int compare the value with its
// int cast to refuse what would not fit.
bool toInt(std::string_view s, long& out) {
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

bool toFloat(std::string_view s, float& out) {
    // strtod needs a terminating zero, which a view into the middle of a line does not have.
    std::string text(s);
    char* end = nullptr;
    double v = std::strtod(text.c_str(), &end);
    // The bound lies just under the largest float, so the cast below cannot overflow to infinity.
    if (text.empty() || end != text.c_str() + text.size() || !std::isfinite(v) ||
        std::abs(v) > 3.4e38) {
        return false;
    }
    out = static_cast<float>(v);
    return true;
}

// For a key of the game saved with the other kind than asked, the kind it is saved with.
const char* wrongKind(const std::string& key, bool asFloat) {
    for (const savekey::KeyKind& k : savekey::kAll) {
        if (key == k.key && k.isFloat != asFloat) return k.isFloat ? "a float" : "an integer";
    }
    return nullptr;
}

glm::vec2 centreOf(const ScreenRect& r) {
    return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
}

Scene* activeScene() {
    Engine* e = Engine::current();
    return e ? e->scene() : nullptr;
}
}  // namespace

bool ScriptRunner::load(const std::string& path) {
    std::error_code ec;
    // On some systems a folder opens like a file and reads as nothing, which would pass for an
    // empty script. With ec the test does not throw, and a missing path falls through to the open
    // below.
    if (std::filesystem::is_directory(path, ec)) {
        fileName_ = path;
        fail(0, "cannot read the script: it is a folder");
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        fileName_ = path;
        fail(0, "cannot read the script");
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    return loadText(text.str(), path);
}

bool ScriptRunner::loadText(std::string_view text, std::string fileName) {
    fileName_ = std::move(fileName);
    commands_.clear();
    next_ = 0;
    int number = 0;
    for (size_t start = 0; start <= text.size();) {
        size_t nl = text.find('\n', start);
        std::string_view line = text.substr(start, nl == std::string_view::npos ? nl : nl - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // Blank and comment lines count too, so the number in an error matches the one an editor
        // shows.
        ++number;
        if (!tokens(line).empty()) {
            Command c;
            std::string error;
            if (!parseLine(line, number, c, error)) {
                // Drops the good lines before the bad one, so no part of a faulty script can run.
                commands_.clear();
                fail(number, error);
                return false;
            }
            commands_.push_back(std::move(c));
        }
        if (nl == std::string_view::npos) break;
        start = nl + 1;
    }
    loadedEmpty_ = commands_.empty();
    Log::info("script", fileName_ + ": " + std::to_string(commands_.size()) + " commands");
    return true;
}

// The line must hold at least one token, which loadText checks, because t[0] is read at once. On
// false, error holds the message without file or line; fail adds those.
bool ScriptRunner::parseLine(std::string_view line, int number, Command& c,
                             std::string& error) const {
    std::vector<std::string_view> t = tokens(line);
    std::string_view name = t[0];
    c.line = number;
    size_t args = t.size() - 1;
    auto usage = [&](const char* form) {
        error = "'" + std::string(name) + "' takes " + form;
        return false;
    };
    if (name == "wait") {
        c.op = Op::Wait;
        if (args != 1 || !toFloat(t[1], c.a) || c.a < 0) return usage("a number of seconds >= 0");
    } else if (name == "loaded") {
        c.op = Op::Loaded;
        // The limit when none is given; toFloat overwrites it if there is an argument.
        c.a = 20.0f;
        if (args > 1 || (args == 1 && (!toFloat(t[1], c.a) || c.a <= 0))) {
            return usage("an optional number of seconds > 0");
        }
    } else if (name == "frames") {
        c.op = Op::Frames;
        if (args != 1 || !toInt(t[1], c.frames) || c.frames < 0) return usage("a frame count >= 0");
    } else if (name == "tap" || name == "press" || name == "release") {
        c.op = name == "tap" ? Op::Tap : name == "press" ? Op::Press : Op::Release;
        long n = 0;
        if (args < 1 || args > 2 || (args == 2 && (!toInt(t[2], n) || n != static_cast<int>(n)))) {
            return usage("an operation name and an optional integer argument");
        }
        c.text = std::string(t[1]);
        // Stays empty without an argument, so "tap X" and "tap X 0" remain different commands.
        if (args == 2) c.number = static_cast<int>(n);
    } else if (name == "joystick") {
        c.op = Op::Joystick;
        if (args != 2 || !toFloat(t[1], c.a) || !toFloat(t[2], c.b)) return usage("X and Y");
    } else if (name == "touch") {
        c.op = Op::Touch;
        long id = 0;
        // Tested first in the condition below, so t[3] and t[4] are not read when arguments are
        // missing.
        const bool phaseOk = args == 4 && (t[2] == "down" || t[2] == "move" || t[2] == "up");
        if (!phaseOk || !toInt(t[1], id) || id < 1 || id >= kTapPointer || !toFloat(t[3], c.a) ||
            !toFloat(t[4], c.b) || c.a < 0 || c.a > 1 || c.b < 0 || c.b > 1) {
            return usage("a finger 1..98, down, move or up, and X Y in 0..1");
        }
        c.number = static_cast<int>(id);
        c.phase = t[2] == "down"   ? PointerPhase::Down
                  : t[2] == "move" ? PointerPhase::Move
                                   : PointerPhase::Up;
    } else if (name == "key") {
        c.op = Op::Key;
        if (args != 2 || (t[2] != "down" && t[2] != "up"))
            return usage("a key name and down or up");
        c.text = std::string(t[1]);
        c.flag = t[2] == "down";
    } else if (name == "set") {
        c.op = Op::Set;
        long n = 0;
        // Each step runs only if the one before succeeded, so t[3] is parsed as the kind named in
        // t[2] and not at all when the form is wrong.
        bool ok = args == 3 && (t[2] == "int" || t[2] == "float");
        c.flag = ok && t[2] == "float";
        if (ok && c.flag) ok = toFloat(t[3], c.a);
        if (ok && !c.flag) ok = toInt(t[3], n) && n == static_cast<int>(n);
        if (!ok) return usage("a key, int or float, and a value of that kind");
        c.text = std::string(t[1]);
        // Refused while loading, before any command has run. For a key saved as an integer, "set K
        // float 3" fails with the advice to use "set K int VALUE".
        if (const char* kind = wrongKind(c.text, c.flag)) {
            error = "'" + c.text + "' is saved as " + kind + ": write it with 'set " + c.text +
                    (c.flag ? " int" : " float") + " VALUE'";
            return false;
        }
        c.number = static_cast<int>(n);
    } else if (name == "screenshot" || name == "report") {
        c.op = name == "screenshot" ? Op::Screenshot : Op::Report;
        if (args != 1) return usage("a path");
        c.text = std::string(t[1]);
    } else if (name == "quit") {
        c.op = Op::Quit;
        if (args != 0) return usage("no arguments");
    } else {
        error = "unknown command '" + std::string(name) + "'";
        return false;
    }
    return true;
}

std::string ScriptRunner::where(int line) const {
    return line > 0 ? fileName_ + ":" + std::to_string(line) : fileName_;
}

void ScriptRunner::fail(int line, const std::string& message) {
    error_ = where(line) + ": " + message;
    stopped_ = true;
    Log::error("script", error_);
    Application::quit();
}

std::string ScriptRunner::buttonName(const Command& c) const {
    // Tests whether a number is present, not its value, so 0 is printed. runPress also uses this
    // text as its key for held buttons.
    return "'" + c.text + "'" + (c.number ? " " + std::to_string(*c.number) : "");
}

void ScriptRunner::pollEvents() {
    if (stopped_) return;
    // Comes before the other waits so that a press lasts until the next frame: down in frame N, up
    // in N+1, and commands go on in N+2.
    if (tapRelease_) {
        Input::pointerEvent(kTapPointer, PointerPhase::Up, *tapRelease_);
        tapRelease_.reset();
        waitFrames_ = 1;  // the next command runs the frame after the release
        return;
    }
    // Counts this frame: "frames 3" run in frame N returns here in N+1 and N+2 and lets the next
    // command run in N+3.
    if (waitFrames_ > 0 && --waitFrames_ > 0) return;
    if (loadDeadline_ && !waitForLoad()) return;
    if (waitSeconds_ > 0) {
        waitSeconds_ -= Time::unscaledDeltaTime();
        // Repeated subtraction can leave a tiny remainder where zero is meant; without the
        // tolerance the wait would last one frame more. The time is unscaled, so a game paused by
        // its time scale does not hold up the script.
        if (waitSeconds_ > 1e-6) return;
        waitSeconds_ = 0;
    }
    while (next_ < commands_.size() && !blocked() && !stopped_) {
        // next_ moves on before the command runs, so one that returns false is not run again;
        // "loaded" is resumed through loadDeadline_ instead.
        if (!run(commands_[next_++])) return;
    }
}

// True lets the loop in pollEvents go on to its own checks; false ends this frame's commands,
// after a failure, a quit or a load still pending.
bool ScriptRunner::run(const Command& c) {
    switch (c.op) {
        case Op::Wait:
            waitSeconds_ = c.a;
            return true;
        case Op::Frames:
            waitFrames_ = c.frames;
            return true;
        case Op::Loaded:
            // Measured on the real clock, unlike "wait", which adds up frame times that --dt may
            // have fixed. The line and limit are kept because the failure may come many frames
            // later.
            loadDeadline_ = std::chrono::steady_clock::now() +
                            std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                std::chrono::duration<float>(c.a));
            loadLine_ = c.line;
            loadLimit_ = c.a;
            return waitForLoad();
        case Op::Tap:
            return runTap(c);
        case Op::Press:
            return runPress(c, true);
        case Op::Release:
            return runPress(c, false);
        case Op::Joystick:
            return runJoystick(c);
        case Op::Touch:
            return runTouch(c);
        case Op::Key:
            Input::keyEvent(c.text, c.flag);
            return true;
        case Op::Set:
            if (!Prefs::store()) {
                fail(c.line, "no save store to write '" + c.text + "' to");
                return false;
            }
            if (c.flag) {
                Prefs::setFloat(c.text, c.a);
            } else {
                // The number is there to read because parseLine fills it for every "set", of
                // either kind.
                Prefs::setInt(c.text, *c.number);
            }
            return true;
        case Op::Screenshot:
            if (!screenshot_) {
                fail(c.line, "screenshots need the renderer (not running headless)");
                return false;
            }
            screenshot_(c.text);
            return true;
        case Op::Report: {
            Engine* e = Engine::current();
            if (!e || !writeReport(*e, c.text)) {
                fail(c.line, "cannot write the report to '" + c.text + "'");
                return false;
            }
            return true;
        }
        case Op::Quit:
            // Sets no error_, which is what tells a planned quit from fail.
            stopped_ = true;
            Log::info("script", where(c.line) + ": quit");
            Application::quit();
            return false;
    }
    return false;
}

// True once no load is pending, also when none was ever started. Past the deadline the script
// fails, and the result is still false so that nothing more runs.
bool ScriptRunner::waitForLoad() {
    Engine* e = Engine::current();
    if (!e || !e->scenes().loadPending()) {
        loadDeadline_.reset();
        return true;
    }
    if (std::chrono::steady_clock::now() > *loadDeadline_) {
        loadDeadline_.reset();
        std::ostringstream limit;
        limit << loadLimit_;
        fail(loadLine_, "the scene load did not finish within " + limit.str() + " s");
    }
    return false;
}

bool ScriptRunner::runTap(const Command& c) {
    Scene* scene = activeScene();
    Button* b = scene ? UiModule::findButton(*scene, c.text, c.number) : nullptr;
    if (!b) {
        fail(c.line, "no active button bound to " + buttonName(c));
        return false;
    }
    glm::vec2 at = centreOf(b->screenRect());
    // The event carries just a position, so with something on top the press would reach that
    // control instead. A non-null b also means that scene is not null.
    if (UiModule::controlAt(*scene, at) != b) {
        fail(c.line, "the button bound to " + buttonName(c) + " is covered at its centre");
        return false;
    }
    Input::pointerEvent(kTapPointer, PointerPhase::Down, at);
    tapRelease_ = at;
    return true;
}

// Each press gets a pointer number of its own, so several buttons can be held at once. Release
// must name the button with the same text and number as the press, because that is the key in
// held_.
bool ScriptRunner::runPress(const Command& c, bool down) {
    std::string key = buttonName(c);
    auto it = held_.find(key);
    if (!down) {
        if (it == held_.end()) {
            fail(c.line, "the button bound to " + key + " is not pressed");
            return false;
        }
        // Sent to the point of the press without looking the button up again, so a button that has
        // since moved or gone does not make the release fail.
        Input::pointerEvent(it->second.first, PointerPhase::Up, it->second.second);
        held_.erase(it);
        return true;
    }
    if (it != held_.end()) {
        fail(c.line, "the button bound to " + key + " is already pressed");
        return false;
    }
    Scene* scene = activeScene();
    Button* b = scene ? UiModule::findButton(*scene, c.text, c.number) : nullptr;
    if (!b) {
        fail(c.line, "no active button bound to " + key);
        return false;
    }
    glm::vec2 at = centreOf(b->screenRect());
    if (UiModule::controlAt(*scene, at) != b) {
        fail(c.line, "the button bound to " + key + " is covered at its centre");
        return false;
    }
    int pointer = nextHoldPointer_++;
    Input::pointerEvent(pointer, PointerPhase::Down, at);
    held_[key] = {pointer, at};
    return true;
}

bool ScriptRunner::runJoystick(const Command& c) {
    Scene* scene = activeScene();
    // Hidden over the level's preview, it still takes the value for the play that follows.
    Joystick* j = scene ? scene->findObjectOfType<Joystick>(true) : nullptr;
    if (!j) {
        fail(c.line, "no joystick");
        return false;
    }
    if (c.a == 0.0f && c.b == 0.0f) {
        // "joystick 0 0" withdraws the script's value instead of injecting a centred stick.
        j->setInjected(std::nullopt);
    } else {
        j->setInjected(glm::vec2(c.a, c.b));
    }
    return true;
}

bool ScriptRunner::runTouch(const Command& c) {
    const int finger = *c.number;
    // fingers_ holds the fingers now down, which enforces the order down, any moves, up; after the
    // up the same number can start a new touch.
    const bool down = fingers_.count(finger) > 0;
    if (c.phase == PointerPhase::Down && down) {
        fail(c.line, "finger " + std::to_string(finger) + " is already down");
        return false;
    }
    if (c.phase != PointerPhase::Down && !down) {
        fail(c.line, "finger " + std::to_string(finger) + " is not down");
        return false;
    }
    if (c.phase == PointerPhase::Down) fingers_.insert(finger);
    if (c.phase == PointerPhase::Up) fingers_.erase(finger);
    // Script positions are fractions of the screen, scaled when the event is sent: 0.5 0.25 on
    // 1280x720 becomes (640, 180).
    const glm::vec2 screen = Draw2D::screenSize();
    Input::pointerEvent(finger, c.phase, {c.a * screen.x, c.b * screen.y});
    return true;
}
