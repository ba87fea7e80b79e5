#pragma once
// Helpers for interface tests: a headless world with the UI module and a stand-in for the
// window's event pump (which starts each frame's input), and builders for canvas objects.
#include <functional>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "platform/core/EngineModule.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/render/Draw2D.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiModule.h"
#include "platform/ui/UiRect.h"
#include "tests/support/TestWorld.h"

// Starts each frame's input the way the window's pump does, then delivers the pointer
// events queued for that frame.
class InputFrameModule : public EngineModule {
public:
    void pollEvents() override {
        Input::beginFrame(Time::unscaledDeltaTime());
        for (const PointerInput& e : queued_) Input::pointerEvent(e.id, e.phase, e.position);
        queued_.clear();
    }
    void queue(int id, PointerPhase phase, glm::vec2 position) {
        queued_.push_back({id, phase, position});
    }

private:
    std::vector<PointerInput> queued_;
};

// Input and the draw list are process-wide: each test starts them afresh.
struct UiGlobalsReset {
    explicit UiGlobalsReset(glm::vec2 screen = {1280.0f, 720.0f}) {
        Input::reset();
        Draw2D::clear();
        Draw2D::setScreenSize(screen);
    }
    ~UiGlobalsReset() {
        Input::reset();
        Draw2D::clear();
        Draw2D::setScreenSize({1280.0f, 720.0f});
    }
};

// A TestWorld with the input pump and the UI module in frame order.
class UiWorld {
public:
    explicit UiWorld(std::function<void(Scene&)> build, glm::vec2 screen = {1280.0f, 720.0f})
        : globals_(screen), world_(std::move(build)) {
        world_.engine().addModule(input_);
        world_.engine().addModule(ui_);
    }
    ~UiWorld() {
        world_.engine().removeModule(ui_);
        world_.engine().removeModule(input_);
    }
    TestWorld& world() { return world_; }
    Scene& scene() { return world_.scene(); }
    UiModule& ui() { return ui_; }
    void frames(int n) { world_.frames(n); }
    // Delivers a pointer event on the next frame and runs that frame.
    void pointer(int id, PointerPhase phase, glm::vec2 position) {
        input_.queue(id, phase, position);
        world_.frames(1);
    }
    void tap(int id, glm::vec2 position) {
        pointer(id, PointerPhase::Down, position);
        pointer(id, PointerPhase::Up, position);
    }

private:
    UiGlobalsReset globals_;
    InputFrameModule input_;
    UiModule ui_;
    TestWorld world_;
};

inline GameObject& addCanvas(Scene& scene, const std::string& name = "Canvas") {
    GameObject& o = scene.createObject(name);
    o.addComponent<Canvas>();
    return o;
}

// A child with a UiRect anchored at one point of its parent.
inline GameObject& addRect(Scene& scene, GameObject& parent, const std::string& name,
                           glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
    GameObject& o = scene.createObject(name, &parent.transform());
    o.addComponent<UiRect>().place(anchor, position, size);
    return o;
}

inline glm::vec2 centreOf(const ScreenRect& r) {
    return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
}
