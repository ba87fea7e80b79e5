/*
 * Drains SDL's queue and translates each event into calls on Input or into one of the callbacks
 * for quitting, resizing, fullscreen and pausing. Mouse positions are scaled from window units to
 * drawable pixels and finger positions from fractions, so Input receives both in the same space.
 * Pointer 0 is the mouse and fingers take ids from 1 up. Controllers stay closed until
 * startControllers() runs; after that they are opened and closed by the events SDL sends about
 * them.
 */
#include "platform/render/EventPump.h"

#include <SDL.h>

#include <cmath>

#include "platform/core/Log.h"
#include "platform/input/Input.h"

namespace {
// Null means the button has no key name, and handle() then sends no key event for it.
const char* mouseKey(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT:
            return "Mouse0";
        case SDL_BUTTON_RIGHT:
            return "Mouse1";
        case SDL_BUTTON_MIDDLE:
            return "Mouse2";
        default:
            return nullptr;
    }
}

// Names for the face buttons that act as game buttons; the others, X among them, give null and are
// ignored.
const char* controllerButtonName(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            return "Fire1";
        case SDL_CONTROLLER_BUTTON_B:
            return "Fire2";
        case SDL_CONTROLLER_BUTTON_Y:
            return "Jump";
        default:
            return nullptr;
    }
}

// The direction pad shares the arrow keys' names, so code that reads those keys works with a
// controller too.
const char* padKey(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return "UpArrow";
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return "DownArrow";
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return "LeftArrow";
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return "RightArrow";
        default:
            return nullptr;
    }
}
}  // namespace

EventPump::EventPump() {
    Input::setTouchScreen(SDL_GetNumTouchDevices() > 0);
}

void EventPump::startControllers() {
    // The flag is set before the attempt, so later calls do nothing even if the first one failed.
    if (controllersStarted_) return;
    controllersStarted_ = true;
    // Controllers already plugged in arrive as SDL_CONTROLLERDEVICEADDED events.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) {
        // Remembered so that the destructor quits the subsystem only if this object started it.
        // SDL counts the starts, and an unmatched quit would take away someone else's.
        ownsControllers_ = true;
    } else {
        Log::info("input", std::string("no game controller support: ") + SDL_GetError());
    }
}

EventPump::~EventPump() {
    // Controllers must be closed while their subsystem is still running, so this comes before the
    // quit.
    for (auto& [id, c] : controllers_) SDL_GameControllerClose(c);
    controllers_.clear();
    if (ownsControllers_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// Scancodes name positions on the keyboard, not letters: "W" is the key where a US layout has W,
// whatever is printed on it. Keys without a name give an empty string, which handle() ignores.
// EventInjector searches this table in reverse, so names must stay unique.
std::string EventPump::keyName(int scancode) {
    auto sc = static_cast<SDL_Scancode>(scancode);
    if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z) {
        // Relies on SDL numbering A to Z in a row: the third code gives 'A' + 2 = 'C'.
        return std::string(1, static_cast<char>('A' + (sc - SDL_SCANCODE_A)));
    }
    if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9)
        return "Alpha" + std::to_string(1 + (sc - SDL_SCANCODE_1));
    // SDL puts 0 after 9, as on the keyboard, so it does not fit the arithmetic above.
    if (sc == SDL_SCANCODE_0) return "Alpha0";
    if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F12)
        return "F" + std::to_string(1 + (sc - SDL_SCANCODE_F1));
    switch (sc) {
        case SDL_SCANCODE_SPACE:
            return "Space";
        case SDL_SCANCODE_RETURN:
            return "Return";
        case SDL_SCANCODE_ESCAPE:
            return "Escape";
        case SDL_SCANCODE_AC_BACK:
            return "Back";
        case SDL_SCANCODE_TAB:
            return "Tab";
        case SDL_SCANCODE_BACKSPACE:
            return "Backspace";
        case SDL_SCANCODE_LSHIFT:
            return "LeftShift";
        case SDL_SCANCODE_RSHIFT:
            return "RightShift";
        case SDL_SCANCODE_LCTRL:
            return "LeftControl";
        case SDL_SCANCODE_RCTRL:
            return "RightControl";
        case SDL_SCANCODE_LALT:
            return "LeftAlt";
        case SDL_SCANCODE_RALT:
            return "RightAlt";
        case SDL_SCANCODE_UP:
            return "UpArrow";
        case SDL_SCANCODE_DOWN:
            return "DownArrow";
        case SDL_SCANCODE_LEFT:
            return "LeftArrow";
        case SDL_SCANCODE_RIGHT:
            return "RightArrow";
        default:
            return {};
    }
}

// Maps SDL's finger id, which can be any large number, to a small pointer id that stays the same
// while the finger is down. With create false an unknown finger gives -1.
int EventPump::pointerForFinger(std::int64_t finger, bool create) {
    auto it = fingers_.find(finger);
    if (it != fingers_.end()) return it->second;
    if (!create) return -1;
    int id = 1;
    // Finds the lowest free id. Each clash raises id and restarts the scan, since an entry already
    // passed may hold the new value. With 1 and 3 taken, 1 clashes, then 2 passes and is used.
    for (bool taken = true; taken;) {
        taken = false;
        for (const auto& [f, p] : fingers_) {
            if (p == id) {
                taken = true;
                ++id;
                break;
            }
        }
    }
    fingers_[finger] = id;
    return id;
}

void EventPump::releaseFinger(std::int64_t finger) {
    // Frees the id for the next finger that lands. Erasing an unknown finger does nothing.
    fingers_.erase(finger);
}

// SDL's added event carries a device index, which can shift as devices come and go, while its
// removed event carries the instance id. The map is therefore keyed by the instance id, read from
// the opened controller.
void EventPump::controllerAdded(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    SDL_GameController* c = SDL_GameControllerOpen(deviceIndex);
    if (!c) return;
    SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
    controllers_[id] = c;
    Log::info("input", std::string("controller connected: ") +
                           (SDL_GameControllerName(c) ? SDL_GameControllerName(c) : "?"));
}

void EventPump::controllerRemoved(std::int32_t instanceId) {
    auto it = controllers_.find(instanceId);
    if (it == controllers_.end()) return;
    SDL_GameControllerClose(it->second);
    controllers_.erase(it);
    // An unplugged stick sends no last motion event, so without these two calls a direction held
    // at that moment would stay held.
    Input::controllerAxis("Horizontal", 0.0f);
    Input::controllerAxis("Vertical", 0.0f);
}

// Runs until the queue is empty, so all the events waiting at the call are handled before it
// returns.
void EventPump::pump() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) handle(e);
}

void EventPump::handle(const SDL_Event& e) {
    // Mouse coordinates come in window units, which are larger than pixels on a high-density
    // display. At a scale of 2, (100, 50) becomes (200, 100).
    auto toDrawable = [this](float x, float y) {
        return glm::vec2(x * pixelScale_.x, y * pixelScale_.y);
    };
    switch (e.type) {
        case SDL_QUIT:
            if (onQuit) onQuit();
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // A held key makes the system repeat its down event; dropping the repeats leaves Input
            // one down and one up.
            if (e.key.repeat) break;
            std::string name = keyName(e.key.keysym.scancode);
            if (name.empty()) break;
            bool down = e.type == SDL_KEYDOWN;
            Input::keyEvent(name, down);
            // Input gets the key first, so the game sees F11 as well as the window does.
            if (down && name == "F11" && onToggleFullscreen) onToggleFullscreen();
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // SDL also makes mouse events out of touches. The finger events below already report
            // those, so letting these through would count each touch twice.
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            bool down = e.type == SDL_MOUSEBUTTONDOWN;
            if (const char* key = mouseKey(e.button.button)) Input::keyEvent(key, down);
            // The left button is reported twice on purpose: as the key "Mouse0" and as pointer 0,
            // which shares its event path with fingers. The other buttons are keys only.
            if (e.button.button == SDL_BUTTON_LEFT) {
                Input::pointerEvent(
                    0, down ? PointerPhase::Down : PointerPhase::Up,
                    toDrawable(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            }
            break;
        }
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            // The relative movement is sent apart from the position because it can go on when the
            // pointer itself cannot move, as in SDL's relative mouse mode.
            Input::mouseMotion(
                toDrawable(static_cast<float>(e.motion.xrel), static_cast<float>(e.motion.yrel)));
            Input::pointerEvent(
                0, PointerPhase::Move,
                toDrawable(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
            break;
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
            // The precise value keeps fractions of a notch from smooth wheels and touchpads; the
            // whole number serves when it is zero.
            float y = e.wheel.preciseY != 0.0f ? e.wheel.preciseY : static_cast<float>(e.wheel.y);
            // With reversed scrolling set in the system SDL delivers the opposite sign and marks
            // it, so the sign is turned back.
            if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) y = -y;
            Input::scroll(y);
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Finger positions come normalised to the window.
            glm::vec2 p(e.tfinger.x * static_cast<float>(drawable_.x),
                        e.tfinger.y * static_cast<float>(drawable_.y));
            if (e.type == SDL_FINGERDOWN) {
                // Only a touch down creates a pointer id. A move or up from a finger whose down
                // was not seen gets -1 and is dropped.
                Input::pointerEvent(pointerForFinger(e.tfinger.fingerId, true), PointerPhase::Down,
                                    p);
            } else if (e.type == SDL_FINGERMOTION) {
                int id = pointerForFinger(e.tfinger.fingerId, false);
                if (id > 0) Input::pointerEvent(id, PointerPhase::Move, p);
            } else {
                int id = pointerForFinger(e.tfinger.fingerId, false);
                if (id > 0) Input::pointerEvent(id, PointerPhase::Up, p);
                // Comes after the Up is sent, because the lookup above still needs the entry.
                releaseFinger(e.tfinger.fingerId);
            }
            break;
        }
        case SDL_CONTROLLERDEVICEADDED:
            controllerAdded(e.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            controllerRemoved(e.cdevice.which);
            break;
        case SDL_CONTROLLERAXISMOTION: {
            // SDL's range is -32768 to 32767, so full travel to the negative side gives slightly
            // less than -1.
            float v = static_cast<float>(e.caxis.value) / 32767.0f;
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) Input::controllerAxis("Horizontal", v);
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY)
                Input::controllerAxis("Vertical", -v);  // stick up is negative
            break;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
            // The two lookups cover different buttons, so a press becomes either a game button or
            // an arrow key, not both.
            if (const char* b = controllerButtonName(e.cbutton.button))
                Input::controllerButton(b, down);
            if (const char* k = padKey(e.cbutton.button)) Input::keyEvent(k, down);
            break;
        }
        case SDL_APP_WILLENTERBACKGROUND:
        // Both stages of leaving report the same reason, as do both stages of returning below, so
        // the callback can be called twice with the same value and must accept that.
        case SDL_APP_DIDENTERBACKGROUND:
            if (onPauseReason) onPauseReason(PauseReason::Background, true);
            break;
        case SDL_APP_WILLENTERFOREGROUND:
        case SDL_APP_DIDENTERFOREGROUND:
            if (onPauseReason) onPauseReason(PauseReason::Background, false);
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                // SDL sends this for every change of size, including those made by the program
                // itself; SDL_WINDOWEVENT_RESIZED comes only for outside changes.
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    if (onResize) onResize();
                    break;
                // Focus and minimising are reported as separate reasons, since a window can be in
                // both states and leave them at different times.
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    if (onPauseReason) onPauseReason(PauseReason::FocusLost, true);
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    if (onPauseReason) onPauseReason(PauseReason::FocusLost, false);
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                    if (onPauseReason) onPauseReason(PauseReason::Minimized, true);
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                // A minimised window can come back maximised, so this ends the minimised state as
                // well.
                case SDL_WINDOWEVENT_MAXIMIZED:
                    if (onPauseReason) onPauseReason(PauseReason::Minimized, false);
                    break;
                default:
                    break;
            }
            break;
        default:
            break;
    }
}
