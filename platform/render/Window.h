#pragma once
// The SDL window with its OpenGL ES 3.0 context. Works in a desktop session, under Xvfb and
// with SDL_VIDEODRIVER=offscreen (Mesa's EGL, no X server).
#include <cstdint>
#include <glm/glm.hpp>
#include <string>

#include "platform/render/WindowConfig.h"

struct SDL_Window;

class Window {
public:
    Window() = default;
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Opens the window and makes its context current; false (and logged) when SDL video or
    // the GL ES 3.0 context is not available.
    bool open(const WindowConfig& config);
    void close();
    bool isOpen() const { return window_ != nullptr; }

    glm::ivec2 drawableSize() const;  // GL pixels
    glm::ivec2 windowSize() const;    // screen pixels (pointer positions come in these)
    bool fullscreen() const { return fullscreen_; }
    void setFullscreen(bool on);
    void swap();
    // Makes this window's context the one GL calls go to (a no-op when it already is): with
    // two windows open, each draws and frees only its own objects.
    void makeCurrent();
    // True while the context is lost (a browser's WebGL context, before it is given back);
    // never on the desktop. GL calls then do nothing.
    bool contextLost() const;
    std::uint32_t id() const;
    std::string driverName() const;

private:
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool fullscreen_ = false;
    bool ownsVideo_ = false;
};
