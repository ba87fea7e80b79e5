/*
 * Keeps an object's tag, layer, active state and component list in step with its scene. Changes of
 * tag and active state are passed to the scene, while setting a tag or layer also bumps revision_
 * and notifies the transform's watchers. The effective active state is stored on each object and
 * pushed down the tree, so reading it needs no walk up through the parents.
 */
#include "platform/core/GameObject.h"

#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

GameObject::GameObject(Scene& scene, std::string name, long serial)
    : scene_(&scene), name_(std::move(name)), serial_(serial), transform_(*this) {
    scene_->tagIndex().add(*this);
}

GameObject::~GameObject() {
    // Components go first, newest first, while the transform and the scene still exist.
    while (!components_.empty()) components_.pop_back();
    scene_->tagIndex().remove(*this);
    Scene::touch();
}

void GameObject::setTag(std::string tag) {
    if (tag != tag_) {
        scene_->tagIndex().remove(*this);
        tag_ = std::move(tag);
        scene_->tagIndex().add(*this);
        Scene::touch();
    }
    ++revision_;
    transform_.notifyOwnWatchers();
}

void GameObject::setLayer(int layer) {
    if (layer < 0 || layer >= Layers::kCount) {
        Log::error(
            "scene",
            "layer " + std::to_string(layer) + " is outside 0..31; kept " + std::to_string(layer_),
            this);
        return;
    }
    layer_ = layer;
    ++revision_;
    transform_.notifyOwnWatchers();
}

void GameObject::setLayerRecursively(int layer) {
    setLayer(layer);
    for (Transform* c : transform_.children()) c->gameObject().setLayerRecursively(layer);
}

void GameObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    Transform* p = transform_.parent();
    // A root has no parent to hold it back, so it counts as having an active one.
    refreshActive(p ? p->gameObject().activeInHierarchy_ : true);
}

void GameObject::hierarchyChanged() {
    Transform* p = transform_.parent();
    refreshActive(p ? p->gameObject().activeInHierarchy_ : true);
}

void GameObject::refreshActive(bool parentActive) {
    bool now = parentActive && activeSelf_;
    bool changed = now != activeInHierarchy_;
    activeInHierarchy_ = now;
    if (changed) {
        Scene::touch();
        scene_->activationChanged(*this, now);
    }
    for (Transform* c : transform_.children()) c->gameObject().refreshActive(now);
}

void GameObject::attach(std::unique_ptr<Component> component) {
    component->owner_ = this;
    // The phases this object is not yet listed for: with kUpdate (2) already joined, a component
    // with bits 6 gives 6 & ~2 = 4, kLateUpdate alone.
    unsigned joins = component->callbacks_ & ~callbackPhases_;
    components_.push_back(std::move(component));
    Scene::touch();
    if (joins) scene_->joinCallbacks(*this, joins);
    // Comes last, once the component has its owner and is in the list.
    scene_->wake(*this);
}
