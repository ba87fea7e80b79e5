/*
 * Connects a component to its owner's scene: routines and destruction are passed on there, and
 * enabling is turned into paired onEnable and onDisable calls. transform() and scene() need an
 * owner, which GameObject sets on attaching.
 */
#include "platform/core/Component.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

Component::~Component() {
    if (owner_ && hasRoutines_) owner_->scene().routines().stopAll(*this);
}

Transform& Component::transform() const {
    return owner_->transform();
}

Scene& Component::scene() const {
    return owner_->scene();
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && owner_ && owner_->activeInHierarchy();
}

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    Scene::touch();
    if (!awoken_ || !owner_->activeInHierarchy()) return;
    if (enabled && !enabledCalled_) {
        // Set before the callback, so that if onEnable disables the component again, the nested
        // call sees true and runs onDisable.
        enabledCalled_ = true;
        onEnable();
    } else if (!enabled && enabledCalled_) {
        enabledCalled_ = false;
        onDisable();
    }
}

void Component::startRoutine(Routine routine) {
    hasRoutines_ = true;
    scene().routines().start(*this, std::move(routine));
}

void Component::stopAllRoutines() {
    scene().routines().stopAll(*this);
}

void Component::destroy(GameObject& object, float delaySeconds) const {
    object.scene().destroy(object, delaySeconds);
}

void Component::destroyComponent(Component& component) const {
    component.scene().destroyComponent(component);
}
