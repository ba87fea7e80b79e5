#pragma once
// Base of every game and engine component. The engine calls the callbacks below on
// components of objects that are active in the hierarchy (and, for the per-frame ones,
// enabled), in the order of one frame that Engine.cpp writes down.
#include <string_view>
#include <type_traits>

#include "platform/core/Events.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

class GameObject;
class Scene;
class StateReport;
class Transform;

// The per-frame callbacks a component kind overrides, as bits; the scene calls each phase only
// on the objects with a component that overrides it.
namespace callback {
inline constexpr unsigned kFixedUpdate = 1u << 0;
inline constexpr unsigned kUpdate = 1u << 1;
inline constexpr unsigned kLateUpdate = 1u << 2;
inline constexpr unsigned kOnGui = 1u << 3;
inline constexpr int kPhases = 4;
}  // namespace callback

class Component : public Trackable {
public:
    Component() = default;
    ~Component() override;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    Scene& scene() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // Active in the hierarchy and enabled: receives per-frame callbacks.
    bool isActiveAndEnabled() const;

    // Lifecycle (empty by default).
    virtual void awake() {}  // created (after the template or scene set its settings)
    virtual void onEnable() {}
    virtual void onDisable() {}
    virtual void start() {}        // before its first frame
    virtual void update() {}       // every frame
    virtual void lateUpdate() {}   // after all per-frame work
    virtual void fixedUpdate() {}  // every physics step
    virtual void onGUI() {}        // immediate-mode drawing pass
    virtual void onDestroy() {}

    // Physics (dispatched after the step, never from inside it).
    virtual void onCollisionEnter(const Collision&) {}
    virtual void onCollisionStay(const Collision&) {}
    virtual void onCollisionExit(const Collision&) {}
    virtual void onTriggerEnter(Collider&) {}

    // Interface pointers over this object's button or control.
    virtual void onPointerDown(const PointerEvent&) {}
    virtual void onPointerUp(const PointerEvent&) {}

    // Automation report: components add their public state under their own name.
    virtual void reportState(StateReport&) const {}

    // Waiting routines owned by this component (see Routine.h).
    void startRoutine(Routine routine);
    void stopAllRoutines();

    // Destroys an object (or this component) at the end of the frame, or after delay
    // scaled seconds.
    void destroy(GameObject& object, float delaySeconds = 0.0f) const;
    void destroyComponent(Component& component) const;

    // The callback bits kind T overrides (a kind whose base overrides one counts too).
    template <class T>
    static constexpr unsigned callbacksOf() {
        using Plain = void (Component::*)();
        unsigned m = 0;
        if constexpr (!std::is_same_v<decltype(&T::fixedUpdate), Plain>)
            m |= callback::kFixedUpdate;
        if constexpr (!std::is_same_v<decltype(&T::update), Plain>) m |= callback::kUpdate;
        if constexpr (!std::is_same_v<decltype(&T::lateUpdate), Plain>) m |= callback::kLateUpdate;
        if constexpr (!std::is_same_v<decltype(&T::onGUI), Plain>) m |= callback::kOnGui;
        return m;
    }
    unsigned callbacks() const { return callbacks_; }

private:
    friend class GameObject;
    friend class Scene;
    GameObject* owner_ = nullptr;
    unsigned callbacks_ = 0;
    bool hasRoutines_ = false;  // has started a routine: stop them when destroyed
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // onEnable has run and onDisable has not since
    bool destroyMarked_ = false;
};
