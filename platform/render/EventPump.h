#pragma once
// Turns SDL events into Input calls: keys by name (see Input.h), the mouse as pointer 0
// (mouse events SDL makes from touches are ignored), every touch finger as its own pointer
// (1 upward, reused once lifted), the wheel, and game controllers (left stick to
// "Horizontal"/"Vertical", A/B/Y to "Fire1"/"Fire2"/"Jump", the pad to the arrow keys).
// Window-level happenings are handed to the hooks. Pointer positions are in drawable
// pixels from the top-left corner, the same space as Draw2D.
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <map>
#include <string>

union SDL_Event;
struct _SDL_GameController;

// Why the game is paused; several can hold at once. GpuLost: the GL context is gone until
// the platform gives it back (RenderModule::contextLost).
enum class PauseReason : unsigned { FocusLost = 1, Minimized = 2, Background = 4, GpuLost = 8 };

class EventPump {
public:
    EventPump();
    ~EventPump();
    EventPump(const EventPump&) = delete;
    EventPump& operator=(const EventPump&) = delete;

    std::function<void()> onQuit;
    std::function<void()> onResize;            // the window changed size; re-read the drawable size
    std::function<void()> onToggleFullscreen;  // F11
    std::function<void(PauseReason, bool active)> onPauseReason;

    // Window pixels to drawable pixels (set by the window on open and resize).
    void setPixelScale(glm::vec2 scale) { pixelScale_ = scale; }
    void setDrawableSize(glm::ivec2 size) { drawable_ = size; }

    // Opens SDL's game controller support (once): controllers plugged in arrive then as
    // device-added events. Looking for them takes a scan of the system's input devices, so
    // the window's owner calls this once the first frame is out.
    void startControllers();
    // Drains SDL's queue into Input (and the hooks).
    void pump();
    void handle(const SDL_Event& event);

    // SDL scancode to the key name used by Input; empty for keys the game has no name for.
    static std::string keyName(int scancode);

private:
    int pointerForFinger(std::int64_t finger, bool create);
    void releaseFinger(std::int64_t finger);
    void controllerAdded(int deviceIndex);
    void controllerRemoved(std::int32_t instanceId);

    std::map<std::int64_t, int> fingers_;  // SDL finger id -> pointer id
    std::map<std::int32_t, _SDL_GameController*> controllers_;
    glm::vec2 pixelScale_{1.0f};
    glm::ivec2 drawable_{1280, 720};
    bool controllersStarted_ = false;
    bool ownsControllers_ = false;
};
