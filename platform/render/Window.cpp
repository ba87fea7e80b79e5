/*
 * Opens one SDL window with a GL ES 3.0 context and takes both down again. open starts SDL video,
 * sets the GL attributes, then creates the window and the context; if either creation fails, close
 * undoes whatever part was reached. close clears each handle it releases, so it can be called
 * repeatedly, and both open and the destructor begin with it. Size, id, swap and fullscreen calls
 * give zeros or do nothing while no window is open.
 */
#include "platform/render/Window.h"

#include <SDL.h>
#ifdef __EMSCRIPTEN__
#include <emscripten/html5_webgl.h>
#endif

#include "platform/core/Log.h"

Window::~Window() {
    close();
}

bool Window::open(const WindowConfig& config) {
    close();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        // No display (a server without X): draw into an offscreen surface instead, unless a
        // driver was asked for by name.
        std::string why = SDL_GetError();
        // The parts run left to right: a driver named in the environment rules out the fallback,
        // and the hint must be set before SDL video is started again. The first error is already
        // copied, as these calls may replace SDL's text.
        if (SDL_getenv("SDL_VIDEODRIVER") || !SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen") ||
            SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            Log::error("window", "no video: " + why);
            return false;
        }
        Log::info("window", "no display (" + why + "); rendering offscreen");
    }
    // SDL counts subsystem starts, so from here on close has to give this one back.
    ownsVideo_ = true;
    // SDL reads these attributes when it creates the window and context, so they are set before
    // both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN;
    if (config.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (config.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
#ifdef __EMSCRIPTEN__
    // The page sizes the canvas; it draws at the device's pixel ratio as the page sets it.
    flags |= SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
#endif
    window_ = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               config.width, config.height, flags);
    if (!window_) {
        Log::error("window", std::string("cannot open a window: ") + SDL_GetError());
        close();
        return false;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        Log::error("window", std::string("no OpenGL ES 3.0 context: ") + SDL_GetError());
        close();
        return false;
    }
    SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_));
    // A refused interval matters only when vsync was asked for, and even then the window still
    // opens.
    if (SDL_GL_SetSwapInterval(config.vsync ? 1 : 0) != 0 && config.vsync) {
        Log::info("window", "vsync not available here");
    }
    fullscreen_ = config.fullscreen;
    glm::ivec2 d = drawableSize();
    Log::info("window",
              "opened " + std::to_string(d.x) + "x" + std::to_string(d.y) + " on " + driverName());
    return true;
}

void Window::makeCurrent() {
    if (window_ && context_) SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_));
}

void Window::close() {
    // The order is context, window, video, because each depends on the one released after it.
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    context_ = nullptr;
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
    if (ownsVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    ownsVideo_ = false;
}

glm::ivec2 Window::drawableSize() const {
    int w = 0, h = 0;
    if (window_) SDL_GL_GetDrawableSize(window_, &w, &h);
    return {w, h};
}

glm::ivec2 Window::windowSize() const {
    int w = 0, h = 0;
    if (window_) SDL_GetWindowSize(window_, &w, &h);
    return {w, h};
}

void Window::setFullscreen(bool on) {
    if (!window_ || on == fullscreen_) return;
    // The flag changes only when SDL accepts the switch, so a later call with the same argument
    // tries again after a failure.
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) {
        fullscreen_ = on;
    } else {
        Log::warning("window", std::string("fullscreen switch failed: ") + SDL_GetError());
    }
}

void Window::swap() {
    if (window_) SDL_GL_SwapWindow(window_);
}

bool Window::contextLost() const {
#ifdef __EMSCRIPTEN__
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE current = emscripten_webgl_get_current_context();
    // Without a context of our own nothing counts as lost; with one, having no current context
    // counts the same as a lost one.
    return context_ && (!current || emscripten_is_webgl_context_lost(current));
#else
    return false;
#endif
}

std::uint32_t Window::id() const {
    return window_ ? SDL_GetWindowID(window_) : 0;
}

std::string Window::driverName() const {
    const char* d = SDL_GetCurrentVideoDriver();
    return d ? d : "none";
}
