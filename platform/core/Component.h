#pragma once
// Base of every game and engine component. The engine calls the callbacks below on
// components of objects that are active in the hierarchy (and, for the per-frame ones,
// enabled), in the order of one frame that Engine.cpp writes down.
#include <string_view>

#include "platform/core/Events.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

class GameObject;
class Scene;
class StateReport;
class Transform;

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

private:
    friend class GameObject;
    friend class Scene;
    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // onEnable has run and onDisable has not since
    bool destroyMarked_ = false;
};
