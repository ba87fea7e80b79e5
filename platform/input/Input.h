#pragma once
// Input by name: keys, named axes and buttons, and pointers (the mouse and every touch
// finger as separate pointers). The window's event pump and the tests feed it through the
// same injection calls; the game reads it through the queries.
//
// Key names: "A".."Z", "Alpha0".."Alpha9", "Space", "Return", "Escape", "Tab", "Backspace",
// "LeftShift", "RightShift", "LeftControl", "RightControl", "LeftAlt", "RightAlt",
// "UpArrow", "DownArrow", "LeftArrow", "RightArrow", "F1".."F12", "Mouse0".."Mouse2", and
// "Back" (a phone's back gesture or button, which SDL delivers as the AC Back key).
// Axes: "Horizontal", "Vertical" (A/D, W/S, arrows, controller left stick), "Mouse X",
// "Mouse Y", "Mouse ScrollWheel". Buttons: "Fire1" (Mouse0, LeftControl, controller A),
// "Fire2" (Mouse1, LeftAlt, controller B), "Jump" (Space, controller Y).
#include <glm/glm.hpp>
#include <string>
#include <string_view>
#include <vector>

enum class PointerPhase { Down, Move, Up };

struct PointerInput {
    int id = 0;  // 0 is the mouse; touch fingers are 1 upward
    PointerPhase phase = PointerPhase::Down;
    glm::vec2 position{0.0f};  // screen pixels from the top-left corner
};

struct PointerState {
    int id = 0;
    glm::vec2 position{0.0f};
    bool down = false;
};

class Input {
public:
    // Queries.
    static bool getKey(std::string_view name);
    static bool getKeyDown(std::string_view name);  // pressed this frame
    static bool getKeyUp(std::string_view name);    // released this frame
    static float getAxis(std::string_view name);    // smoothed toward the raw value
    static float getAxisRaw(std::string_view name);
    static bool getButton(std::string_view name);
    static bool getButtonDown(std::string_view name);
    static bool getButtonUp(std::string_view name);
    static glm::vec2 mousePosition();
    // This frame's pointer events in the order they came, and the pointers now down.
    static const std::vector<PointerInput>& pointerEvents();
    static const std::vector<PointerState>& pointers();
    // The application was sent away this frame (to the background, minimised, or out of
    // focus where that pauses it): the game pauses itself so it is still paused on return.
    static bool applicationPaused();
    // Touch play: a touch screen is present, or the last input came from a finger (any
    // pointer but the mouse). A key, the mouse, the wheel or a controller ends it unless a
    // touch screen is present.
    static bool touchPlay();

    // Injection. beginFrame clears this frame's edges and events and advances smoothing;
    // the event pump calls it once per frame before injecting.
    static void beginFrame(float unscaledDt);
    static void keyEvent(std::string_view name, bool down);
    static void pointerEvent(int id, PointerPhase phase, glm::vec2 position);
    static void controllerAxis(std::string_view axis, float value);    // "Horizontal"/"Vertical"
    static void controllerButton(std::string_view button, bool down);  // "Fire1"/"Fire2"/"Jump"
    static void mouseMotion(glm::vec2 delta);
    static void scroll(float amount);
    static void applicationPauseEvent();
    static void setTouchScreen(bool present);  // the window's pump, when it starts
    static void reset();
};
