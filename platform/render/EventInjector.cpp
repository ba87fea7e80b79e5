/*
 * Builds SDL events by hand and pushes them for EventPump::handle() to read. Each function fills
 * the fields the pump looks at, then push() stamps the time and queues the event. The values are
 * therefore the inverse of the pump's translation, and a change to one side needs the matching
 * change to the other. A true result means the event was queued, not that the game has reacted to
 * it.
 */
#include "platform/render/EventInjector.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace {
// SDL copies the event into its queue, so callers can pass a local. Its result is 1 when queued, 0
// when an event filter dropped it and negative on failure; only 1 counts as success.
bool push(SDL_Event& e) {
    if (SDL_WasInit(SDL_INIT_EVENTS) == 0) return false;
    e.common.timestamp = SDL_GetTicks();
    return SDL_PushEvent(&e) == 1;
}

Uint32 focusWindow() {
    SDL_Window* w = SDL_GetKeyboardFocus();
    if (!w) w = SDL_GetMouseFocus();
    // With neither keyboard nor mouse focus, as in a window running in the background, the id
    // falls back to 1.
    return w ? SDL_GetWindowID(w) : 1;
}

// Searches keyName() backwards, so both directions share one table. A name outside it, such as
// "Mouse0", gives UNKNOWN and key() then returns false.
SDL_Scancode scancodeOf(std::string_view name) {
    for (int sc = SDL_SCANCODE_A; sc < SDL_NUM_SCANCODES; ++sc) {
        if (EventPump::keyName(sc) == name) return static_cast<SDL_Scancode>(sc);
    }
    return SDL_SCANCODE_UNKNOWN;
}
}  // namespace

namespace EventInjector {
bool key(std::string_view name, bool down) {
    SDL_Scancode sc = scancodeOf(name);
    if (sc == SDL_SCANCODE_UNKNOWN) return false;
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.windowID = focusWindow();
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = sc;
    e.key.keysym.sym = SDL_GetKeyFromScancode(sc);
    return push(e);
}

bool mouseButton(int button, bool down, glm::vec2 position, bool fromTouch) {
    // SDL numbers the middle button before the right one, so the index cannot simply be shifted by
    // one.
    static const Uint8 buttons[3] = {SDL_BUTTON_LEFT, SDL_BUTTON_RIGHT, SDL_BUTTON_MIDDLE};
    if (button < 0 || button > 2) return false;
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.windowID = focusWindow();
    // The pump skips mouse events carrying the touch id, so a button or move sent with fromTouch
    // does not reach Input. It imitates the mouse events SDL makes from fingers.
    e.button.which = fromTouch ? SDL_TOUCH_MOUSEID : 0;
    e.button.button = buttons[button];
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = static_cast<Sint32>(std::lround(position.x));
    e.button.y = static_cast<Sint32>(std::lround(position.y));
    return push(e);
}

bool mouseMove(glm::vec2 position, glm::vec2 delta, bool fromTouch) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = focusWindow();
    e.motion.which = fromTouch ? SDL_TOUCH_MOUSEID : 0;
    e.motion.x = static_cast<Sint32>(std::lround(position.x));
    e.motion.y = static_cast<Sint32>(std::lround(position.y));
    // The movement is rounded separately from the position, so a delta of 0.4 arrives as 0.
    e.motion.xrel = static_cast<Sint32>(std::lround(delta.x));
    e.motion.yrel = static_cast<Sint32>(std::lround(delta.y));
    return push(e);
}

bool wheel(float notches) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.windowID = focusWindow();
    e.wheel.y = static_cast<Sint32>(std::lround(notches));
    // Keeps the fraction: 0.4 notches round to 0 in y, but the pump prefers preciseY and still
    // scrolls by 0.4.
    e.wheel.preciseY = notches;
    e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    return push(e);
}

bool finger(std::int64_t fingerId, int phase, glm::vec2 normalised) {
    static const Uint32 types[3] = {SDL_FINGERDOWN, SDL_FINGERMOTION, SDL_FINGERUP};
    // Checked before phase is used as an index into types.
    if (phase < 0 || phase > 2) return false;
    SDL_Event e{};
    e.type = types[phase];
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = fingerId;
    e.tfinger.x = normalised.x;
    e.tfinger.y = normalised.y;
    e.tfinger.pressure = phase == 2 ? 0.0f : 1.0f;
    e.tfinger.windowID = focusWindow();
    return push(e);
}

bool controllerAxis(int axis, float value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.which = 0;
    e.caxis.axis = static_cast<Uint8>(axis);
    // Clamping first keeps the product within 16 bits. An input of 0.5 becomes 16383, which the
    // pump divides back to just under 0.5.
    e.caxis.value = static_cast<Sint16>(std::clamp(value, -1.0f, 1.0f) * 32767.0f);
    return push(e);
}

bool controllerButton(int button, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    // The pump does not look at the device id for buttons or axes, so these work with no
    // controller attached.
    e.cbutton.which = 0;
    e.cbutton.button = static_cast<Uint8>(button);
    e.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
    return push(e);
}

bool pause(PauseReason reason, bool active) {
    SDL_Event e{};
    // Going to the background is an application event with no window; the other two reasons are
    // window events and share the code below.
    if (reason == PauseReason::Background) {
        e.type = active ? SDL_APP_DIDENTERBACKGROUND : SDL_APP_DIDENTERFOREGROUND;
        return push(e);
    }
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = focusWindow();
    if (reason == PauseReason::FocusLost) {
        e.window.event = active ? SDL_WINDOWEVENT_FOCUS_LOST : SDL_WINDOWEVENT_FOCUS_GAINED;
    } else {
        e.window.event = active ? SDL_WINDOWEVENT_MINIMIZED : SDL_WINDOWEVENT_RESTORED;
    }
    return push(e);
}

bool quit() {
    SDL_Event e{};
    e.type = SDL_QUIT;
    return push(e);
}
}  // namespace EventInjector
