#pragma once
// The window, renderer and event pump as one engine module. In frame order:
//   pollEvents  Input::beginFrame, then SDL's events into Input (EventPump.h); window
//               size changes, F11 (fullscreen), quit, and pausing when the app goes to the
//               background, is minimised or (optionally) loses focus;
//   render      the cameras of the active scene;
//   renderGui   the frame's 2D list (Draw2D), then clears it;
//   present     a requested screenshot, then the buffer swap; after the first one, game
//               controllers are looked for (EventPump::startControllers).
// Headless (or when no window can be opened) it opens no SDL video and no GL and only
// feeds Input::beginFrame and clears the 2D list, so the same frame loop runs everywhere.
//
// A lost GL context (a phone's browser drops a page's WebGL context when it is put away, short
// of memory or its GPU process restarts) pauses the game and draws nothing until the context
// is given back; then the renderer is built anew and makes every GPU copy again (programs,
// meshes, textures, font atlases, kept pictures, the light volume, the shadow map) from what
// the scenes and the interface still hold, as for a first frame. The pause then ends as the
// other reasons allow. The platform reports both (the browser build's page); frames that
// run between the loss and its report draw nothing either.
//
// Pausing holds the time scale at 0, tells Input (applicationPaused) and calls the pause
// listeners (audio, the store); returning restores the scale the game had, or the last one
// it set while paused (0 included: a game that paused itself stays paused).
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/EngineModule.h"
#include "platform/core/Image.h"
#include "platform/render/Renderer.h"
#include "platform/render/WindowConfig.h"

class EventPump;
class Window;

class RenderModule : public EngineModule {
public:
    explicit RenderModule(const WindowConfig& config = {});
    ~RenderModule() override;
    RenderModule(const RenderModule&) = delete;
    RenderModule& operator=(const RenderModule&) = delete;

    bool isHeadless() const { return !window_; }
    glm::ivec2 drawableSize() const;

    // Writes a PNG of the next presented frame to path (logged). False at once, with a
    // logged reason, when the folder does not exist or there is no picture (headless).
    bool requestScreenshot(const std::string& path);
    // Keeps a copy of the next presented frame, readable with lastCapture().
    void captureNextFrame();
    // With WindowConfig::screenshotAtExit: the next frame is the last one (a frame count
    // ran out). Frames that end in a quit request are known without this. Reading a frame
    // back costs about as much as drawing it here, so only that frame is read.
    void lastFrameComing();
    const std::optional<Image>& lastCapture() const { return capture_; }
    static bool writePng(const Image& image, const std::string& path);

    void setFullscreen(bool on);
    bool fullscreen() const;

    // Called once, right after the first frame is presented (headless: once the first
    // frame's present phase has run, as nothing is shown).
    void setFirstFrameListener(std::function<void()> listener) {
        firstFrameListener_ = std::move(listener);
    }

    bool paused() const { return pauseReasons_ != 0; }
    // Called with true on pausing and false on resuming.
    void addPauseListener(std::function<void(bool paused)> listener);
    // The app went to the background (true) or came back (false), as told by the platform
    // outside the event queue (a browser page being hidden runs no more frames to read it).
    void setInBackground(bool background);

    // The GL context is gone (every GL object with it), and is given back. Called between
    // frames; each only once in turn (repeats are ignored).
    void contextLost();
    void contextRestored();
    // Frames draw: not headless, and the context is there.
    bool drawing() const;

    const RenderStats& stats() const;
    // Waits until the GPU has finished the frame's work (benchmarks time whole frames).
    void finishGpu();

    void pollEvents() override;
    void sceneLoaded(Scene& scene) override;
    void endOfFrame() override { inFrame_ = false; }
    void render(Scene& scene) override;
    void renderGui(Scene& scene) override;
    void present() override;

private:
    void setPauseReason(unsigned reason, bool active);
    void firstFrameOut();
    void holdPause();
    void resized();

    WindowConfig config_;
    std::unique_ptr<Window> window_;
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<EventPump> pump_;
    std::vector<std::function<void(bool)>> pauseListeners_;
    std::function<void()> firstFrameListener_;
    unsigned pauseReasons_ = 0;
    float scaleBeforePause_ = 1.0f;
    unsigned scaleWritesSeen_ = 0;  // Time::scaleWrites() after the pause's own write
    bool inFrame_ = false;          // between this frame's events and its end
    bool pauseUnheard_ = false;     // a pause told between frames, for the next frame to hear
    std::vector<std::string> screenshotPaths_;
    bool captureNext_ = false;
    bool lastFrameComing_ = false;
    bool capturedAtExit_ = false;
    std::optional<Image> capture_;
    long framesPresented_ = 0;
    bool rendererNew_ = true;  // its programs not yet looked at after a first present
    RenderStats headlessStats_;
};
