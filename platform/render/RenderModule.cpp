#include "platform/render/RenderModule.h"

#include <GLES3/gl3.h>
#include <stb_image_write.h>

#include <filesystem>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/render/Draw2D.h"
#include "platform/render/EventPump.h"
#include "platform/render/Window.h"

RenderModule::RenderModule(const WindowConfig& config) : config_(config) {
    Draw2D::setScreenSize({static_cast<float>(config.width), static_cast<float>(config.height)});
    if (config.headless) {
        Log::info("render", "headless: no window, no GL");
        return;
    }
    window_ = std::make_unique<Window>();
    if (!window_->open(config)) {
        window_.reset();
        Log::warning("render", "no window could be opened; running headless");
        return;
    }
    renderer_ = std::make_unique<Renderer>();
    pump_ = std::make_unique<EventPump>();
    pump_->onQuit = [] {
        if (Engine* e = Engine::current()) e->requestQuit();
    };
    pump_->onResize = [this] { resized(); };
    pump_->onToggleFullscreen = [this] { setFullscreen(!fullscreen()); };
    pump_->onPauseReason = [this](PauseReason reason, bool active) {
        if (reason == PauseReason::FocusLost && !config_.pauseOnFocusLoss) return;
        setPauseReason(static_cast<unsigned>(reason), active);
    };
    resized();
}

RenderModule::~RenderModule() {
    if (!config_.screenshotAtExit.empty()) {
        if (capture_ && capturedAtExit_) {
            writePng(*capture_, config_.screenshotAtExit);
        } else if (drawing() && framesPresented_ > 0) {
            // Nobody said which frame was the last: read what the swapped buffer still holds
            // (Mesa keeps it, offscreen and under X; a phone's driver need not).
            writePng(renderer_->readPixels(window_->drawableSize()), config_.screenshotAtExit);
        } else {
            Log::warning("render", "no frame was presented; no screenshot written to " +
                                       config_.screenshotAtExit);
        }
    }
    if (window_) window_->makeCurrent();  // the GL objects freed are this window's
    renderer_.reset();
    pump_.reset();
    window_.reset();
}

glm::ivec2 RenderModule::drawableSize() const {
    if (window_) return window_->drawableSize();
    return {config_.width, config_.height};
}

void RenderModule::resized() {
    glm::ivec2 d = window_->drawableSize();
    glm::ivec2 w = window_->windowSize();
    Draw2D::setScreenSize(glm::vec2(d));
    pump_->setDrawableSize(d);
    pump_->setPixelScale({w.x > 0 ? static_cast<float>(d.x) / static_cast<float>(w.x) : 1.0f,
                          w.y > 0 ? static_cast<float>(d.y) / static_cast<float>(w.y) : 1.0f});
}

bool RenderModule::requestScreenshot(const std::string& path) {
    if (isHeadless()) {
        Log::warning("render", "headless: no picture for the screenshot " + path);
        return false;
    }
    std::error_code ec;
    std::filesystem::path parent = std::filesystem::path(path).parent_path();
    if (path.empty() || (!parent.empty() && !std::filesystem::is_directory(parent, ec))) {
        Log::error("render", "cannot write a screenshot to \"" + path + "\": no such folder");
        return false;
    }
    screenshotPaths_.push_back(path);
    return true;
}

void RenderModule::captureNextFrame() {
    captureNext_ = true;
}

void RenderModule::lastFrameComing() {
    lastFrameComing_ = true;
}

bool RenderModule::writePng(const Image& image, const std::string& path) {
    if (image.width <= 0 || image.height <= 0 ||
        !stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(),
                        image.width * 4)) {
        Log::error("render", "cannot write the screenshot " + path);
        return false;
    }
    Log::info("render", "screenshot written to " + path);
    return true;
}

void RenderModule::setFullscreen(bool on) {
    if (!window_) return;
    window_->setFullscreen(on);
    resized();
}

bool RenderModule::fullscreen() const {
    return window_ && window_->fullscreen();
}

void RenderModule::setInBackground(bool background) {
    setPauseReason(static_cast<unsigned>(PauseReason::Background), background);
}

bool RenderModule::drawing() const {
    return renderer_ && !window_->contextLost();
}

void RenderModule::contextLost() {
    if (!window_ || !renderer_) return;
    // Its GL names are dead: freeing them does nothing on a lost context (and on a live one,
    // as in tests, frees them for real).
    window_->makeCurrent();
    renderer_.reset();
    Log::warning("render", "GL context lost: paused, drawing nothing until it is back");
    setPauseReason(static_cast<unsigned>(PauseReason::GpuLost), true);
}

void RenderModule::contextRestored() {
    if (!window_ || renderer_) return;
    window_->makeCurrent();
    renderer_ = std::make_unique<Renderer>();
    rendererNew_ = true;
    Log::info("render", "GL context restored: the renderer is built again");
    setPauseReason(static_cast<unsigned>(PauseReason::GpuLost), false);
}

void RenderModule::addPauseListener(std::function<void(bool)> listener) {
    pauseListeners_.push_back(std::move(listener));
}

const RenderStats& RenderModule::stats() const {
    return renderer_ ? renderer_->stats() : headlessStats_;
}

void RenderModule::finishGpu() {
    if (drawing()) glFinish();
}

void RenderModule::setPauseReason(unsigned reason, bool active) {
    bool was = paused();
    pauseReasons_ = active ? (pauseReasons_ | reason) : (pauseReasons_ & ~reason);
    if (paused() == was) return;
    if (paused()) {
        scaleBeforePause_ = Time::timeScale();
        Time::setTimeScale(0.0f);
        scaleWritesSeen_ = Time::scaleWrites();
        // A pause told between frames (the browser hides its page outside the frame loop)
        // is heard by the next frame.
        Input::applicationPauseEvent();
        if (!inFrame_) pauseUnheard_ = true;
        Log::info("render", "paused");
    } else {
        // A scale the game set since the last hold (in this frame, or in the last one when
        // the page comes back between frames) is the one restored.
        if (Time::scaleWrites() != scaleWritesSeen_) scaleBeforePause_ = Time::timeScale();
        Time::setTimeScale(scaleBeforePause_);
        Log::info("render", "resumed");
    }
    for (auto& l : pauseListeners_) l(paused());
}

void RenderModule::pollEvents() {
    Input::beginFrame(Time::unscaledDeltaTime());
    inFrame_ = true;
    if (pauseUnheard_) Input::applicationPauseEvent();
    pauseUnheard_ = false;
    holdPause();  // what the game set last frame, before a return restores it
    if (pump_) pump_->pump();
    holdPause();
}

// Held at 0 while paused; a scale the game sets meanwhile is the one restored.
void RenderModule::holdPause() {
    if (!paused() || Time::scaleWrites() == scaleWritesSeen_) return;
    scaleBeforePause_ = Time::timeScale();
    Time::setTimeScale(0.0f);
    scaleWritesSeen_ = Time::scaleWrites();
}

void RenderModule::sceneLoaded(Scene&) {
    if (renderer_) renderer_->dropUnusedAfterNextScene();
}

void RenderModule::render(Scene& scene) {
    if (!drawing()) return;
    window_->makeCurrent();
    renderer_->beginFrame();
    renderer_->renderScene(scene, window_->drawableSize());
}

void RenderModule::renderGui(Scene&) {
    if (drawing()) renderer_->renderQuads(Draw2D::quads(), window_->drawableSize());
    Draw2D::clear();
}

void RenderModule::firstFrameOut() {
    if (!firstFrameListener_) return;
    auto listener = std::move(firstFrameListener_);
    firstFrameListener_ = nullptr;
    listener();
}

void RenderModule::present() {
    if (!drawing()) {
        firstFrameOut();
        return;
    }
    // The frame in which a quit was asked for (or announced as the last) is the last one.
    Engine* engine = Engine::current();
    bool last = !config_.screenshotAtExit.empty() &&
                (lastFrameComing_ || (engine && engine->quitRequested()));
    if (captureNext_ || last || !screenshotPaths_.empty()) {
        capture_ = renderer_->readPixels(window_->drawableSize());
        capturedAtExit_ = last;
        captureNext_ = false;
        for (const auto& path : screenshotPaths_) writePng(*capture_, path);
        screenshotPaths_.clear();
    }
#if !defined(__EMSCRIPTEN__) && !defined(NDEBUG)
    // In a browser the query waits for the GPU process every frame: debug builds only, and
    // never there.
    GLenum err = glGetError();
    if (err != GL_NO_ERROR) {
        static int reported = 0;
        if (reported++ < 5)
            Log::warning("render", "GL error " + std::to_string(err) + " this frame");
    }
#endif
    window_->swap();
    firstFrameOut();
    renderer_->endFrame();
    if (rendererNew_) {
        // What the renderer's first frame drew with; the 3D programs are checked as they are
        // built.
        rendererNew_ = false;
        if (!renderer_->ok())
            Log::error("render", "the renderer's shaders did not build; frames stay black");
    }
    if (framesPresented_++ == 0) pump_->startControllers();
}
