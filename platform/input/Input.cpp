/*
 * Collects injected input into one shared state and answers the game's queries from it. A frame
 * starts with beginFrame, which clears the last frame's edges, events and motion and moves the
 * smoothed axes; the pump then injects, and queries read the result. Held keys, pointers that are
 * down and stick values persist across frames until an event changes them. Injecting before
 * beginFrame would lose that frame's edges.
 */
#include "platform/input/Input.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

namespace {
// The controller value is the last one injected and stays until the next axis event; smoothed
// moves in beginFrame alone.
struct AxisState {
    float smoothed = 0.0f;
    float controller = 0.0f;
};

// Held sets persist, while pressed and released sets last one frame. The std::less<> comparator
// lets a string_view be looked up without building a string.
struct State {
    std::set<std::string, std::less<>> held, pressed, released;
    std::set<std::string, std::less<>> controllerHeld, controllerPressed, controllerReleased;
    std::map<std::string, AxisState, std::less<>> axes;
    std::vector<PointerInput> events;
    std::vector<PointerState> pointers;
    glm::vec2 mouse{0.0f};
    glm::vec2 mouseDelta{0.0f};
    float scroll = 0.0f;
    bool touchScreen = false;
    bool lastWasTouch = false;
    bool appPaused = false;  // this frame
};

// Queries and injection share this object without a lock, so they belong on one thread.
State& state() {
    static State s;
    return s;
}

// Axis smoothing: toward the target at 3 units/s, back to 0 at 3 units/s, snapping
// through 0 when the direction reverses.
constexpr float kSensitivity = 3.0f;
constexpr float kGravity = 3.0f;

struct AxisKeys {
    const char* name;
    std::vector<const char*> negative, positive;
};
const std::vector<AxisKeys>& axisKeys() {
    static const std::vector<AxisKeys> table = {
        {"Horizontal", {"A", "LeftArrow"}, {"D", "RightArrow"}},
        {"Vertical", {"S", "DownArrow"}, {"W", "UpArrow"}},
    };
    return table;
}

struct ButtonKeys {
    const char* name;
    std::vector<const char*> keys;
};
const std::vector<ButtonKeys>& buttonKeys() {
    static const std::vector<ButtonKeys> table = {
        {"Fire1", {"Mouse0", "LeftControl"}},
        {"Fire2", {"Mouse1", "LeftAlt"}},
        {"Jump", {"Space"}},
    };
    return table;
}

// The break makes two keys for the same direction count once: A with LeftArrow gives -1, not -2. A
// with D gives 0.
float keyAxis(const AxisKeys& a) {
    float v = 0.0f;
    for (auto* k : a.negative) {
        if (Input::getKey(k)) {
            v -= 1.0f;
            break;
        }
    }
    for (auto* k : a.positive) {
        if (Input::getKey(k)) {
            v += 1.0f;
            break;
        }
    }
    return v;
}

const ButtonKeys* findButton(std::string_view name) {
    for (const auto& b : buttonKeys()) {
        if (name == b.name) return &b;
    }
    return nullptr;
}

// The controller's set is checked under the button name first, then the keys bound to it. The
// caller passes a matching predicate and set, so the same lookup serves held, pressed and
// released.
template <class Pred>
bool anyButtonKey(std::string_view name, Pred pred, const std::set<std::string, std::less<>>& ctl) {
    if (ctl.count(name)) return true;
    const ButtonKeys* b = findButton(name);
    if (!b) return pred(name);  // a key name works as a button too
    return std::any_of(b->keys.begin(), b->keys.end(), [&](const char* k) { return pred(k); });
}
}  // namespace

bool Input::getKey(std::string_view name) {
    return state().held.count(name) > 0;
}
bool Input::getKeyDown(std::string_view name) {
    return state().pressed.count(name) > 0;
}
bool Input::getKeyUp(std::string_view name) {
    return state().released.count(name) > 0;
}

float Input::getAxisRaw(std::string_view name) {
    auto& s = state();
    if (name == "Mouse X") return s.mouseDelta.x;
    // Screen y grows downward, so the sign is flipped to make upward motion positive.
    if (name == "Mouse Y") return -s.mouseDelta.y;
    if (name == "Mouse ScrollWheel") return s.scroll;
    for (const auto& a : axisKeys()) {
        if (name != a.name) continue;
        float keys = keyAxis(a);
        auto it = s.axes.find(name);
        float ctl = it == s.axes.end() ? 0.0f : it->second.controller;
        // Keys win over the stick, but opposite keys cancel to 0 and let the stick's value
        // through.
        return keys != 0.0f ? keys : ctl;
    }
    return 0.0f;
}

float Input::getAxis(std::string_view name) {
    auto& s = state();
    auto it = s.axes.find(name);
    // The smoothed value exists for the axes in the key table; the mouse axes and the wheel fall
    // through to their raw values.
    for (const auto& a : axisKeys()) {
        if (name == a.name) return it == s.axes.end() ? 0.0f : it->second.smoothed;
    }
    return getAxisRaw(name);
}

bool Input::getButton(std::string_view name) {
    return anyButtonKey(
        name, [](std::string_view k) { return getKey(k); }, state().controllerHeld);
}
bool Input::getButtonDown(std::string_view name) {
    return anyButtonKey(
        name, [](std::string_view k) { return getKeyDown(k); }, state().controllerPressed);
}
bool Input::getButtonUp(std::string_view name) {
    return anyButtonKey(
        name, [](std::string_view k) { return getKeyUp(k); }, state().controllerReleased);
}

glm::vec2 Input::mousePosition() {
    return state().mouse;
}
const std::vector<PointerInput>& Input::pointerEvents() {
    return state().events;
}
const std::vector<PointerState>& Input::pointers() {
    return state().pointers;
}

void Input::beginFrame(float unscaledDt) {
    auto& s = state();
    s.pressed.clear();
    s.released.clear();
    s.controllerPressed.clear();
    s.controllerReleased.clear();
    s.events.clear();
    s.mouseDelta = glm::vec2(0.0f);
    s.scroll = 0.0f;
    s.appPaused = false;
    // Smoothing uses the raw values of the previous frame's input (held keys persist).
    for (const auto& a : axisKeys()) {
        // Indexing creates the entry on the first frame, before any controller event has named the
        // axis.
        AxisState& ax = s.axes[a.name];
        float target = getAxisRaw(a.name);
        float v = ax.smoothed;
        if (target != 0.0f) {
            // With smoothed 0.5, target -1 and a 0.1 s frame, v drops to 0 here and then steps to
            // -0.3, instead of passing through 0.2 first.
            if (v * target < 0.0f) v = 0.0f;  // reversing snaps through zero
            float step = kSensitivity * unscaledDt;
            // The min and max stop v at the target, so it can't overshoot on a long frame. A stick
            // eased from 1 to 0.4 also comes down at this rate.
            v = target > v ? std::min(v + step, target) : std::max(v - step, target);
        } else {
            float step = kGravity * unscaledDt;
            v = v > 0.0f ? std::max(0.0f, v - step) : std::min(0.0f, v + step);
        }
        ax.smoothed = v;
    }
}

bool Input::touchPlay() {
    return state().touchScreen || state().lastWasTouch;
}

void Input::setTouchScreen(bool present) {
    state().touchScreen = present;
}

void Input::keyEvent(std::string_view name, bool down) {
    auto& s = state();
    if (down) s.lastWasTouch = false;
    std::string key(name);
    if (down) {
        // A repeated down event for a held key inserts nothing, so key repeat makes no new press
        // edge. A release counts if the key was held. A tap within one frame leaves both edges set
        // although the key is no longer held, so getKeyDown still sees it.
        if (s.held.insert(key).second) s.pressed.insert(key);
    } else if (s.held.erase(key)) {
        s.released.insert(key);
    }
}

void Input::pointerEvent(int id, PointerPhase phase, glm::vec2 position) {
    auto& s = state();
    s.lastWasTouch = id != 0;
    // The event is queued before the pointer list changes, so an Up stays readable this frame
    // after its pointer has left the list.
    s.events.push_back({id, phase, position});
    if (id == 0) s.mouse = position;
    auto it = std::find_if(s.pointers.begin(), s.pointers.end(),
                           [id](const PointerState& p) { return p.id == id; });
    if (phase == PointerPhase::Up) {
        if (it != s.pointers.end()) s.pointers.erase(it);
        return;
    }
    if (it == s.pointers.end()) {
        if (phase != PointerPhase::Down) return;  // a mouse moving with no button held
        s.pointers.push_back({id, position, true});
    } else {
        // A second Down for a listed pointer lands here too and moves it, which keeps ids unique
        // in the list.
        it->position = position;
    }
}

void Input::controllerAxis(std::string_view axis, float value) {
    float v = std::clamp(value, -1.0f, 1.0f);
    // Inside the dead zone the value becomes exactly 0, so a drifting stick neither moves an axis
    // nor ends touch play. Values outside are not rescaled: 0.14 gives 0, 0.2 stays 0.2.
    if (std::abs(v) < 0.15f) v = 0.0f;  // stick dead zone
    state().axes[std::string(axis)].controller = v;
    if (v != 0.0f) state().lastWasTouch = false;
}

void Input::controllerButton(std::string_view button, bool down) {
    auto& s = state();
    std::string b(button);
    if (down) s.lastWasTouch = false;
    if (down) {
        // Same edge rule as keyEvent: repeats add no press, and a release needs a recorded press.
        if (s.controllerHeld.insert(b).second) s.controllerPressed.insert(b);
    } else if (s.controllerHeld.erase(b)) {
        s.controllerReleased.insert(b);
    }
}

void Input::mouseMotion(glm::vec2 delta) {
    // Several motions can arrive in one frame, so they add up until beginFrame zeroes the sum.
    state().mouseDelta += delta;
    if (delta != glm::vec2(0.0f)) state().lastWasTouch = false;
}
void Input::scroll(float amount) {
    state().scroll += amount;
    state().lastWasTouch = false;
}
bool Input::applicationPaused() {
    return state().appPaused;
}

void Input::applicationPauseEvent() {
    state().appPaused = true;
}

void Input::reset() {
    state() = State{};  // no touch screen until the window's pump says so
}
