#include "platform/core/Scene.h"

#include <algorithm>

#include "platform/core/Time.h"

Scene::Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}

Scene::~Scene() {
    destroyAll();
    systems_.clear();
}

GameObject& Scene::createObject(std::string name, Transform* parent) {
    objects_.push_back(std::make_unique<GameObject>(*this, std::move(name), nextSerial_++));
    GameObject& o = *objects_.back();
    if (parent) o.transform().setParent(parent, false);
    return o;
}

GameObject& Scene::instantiate(const Template& templ, const glm::vec3& position,
                               const glm::quat& rotation, Transform* parent) {
    BuildScope scope(*this);
    GameObject& root = buildCopy(templ, parent);
    root.transform().setPosition(position);
    root.transform().setRotation(rotation);
    return root;
}

GameObject& Scene::instantiate(const Template& templ, Transform* parent) {
    BuildScope scope(*this);
    return buildCopy(templ, parent);
}

// The copy's components wake when the caller's build scope closes, after its placement.
GameObject& Scene::buildCopy(const Template& templ, Transform* parent) {
    GameObject& root = createObject(templ.name + "(Clone)");
    root.setTag(templ.tag);
    root.setLayer(templ.layer);
    root.transform().setLocalScale(templ.scale);
    if (templ.build) templ.build(root);
    if (parent) root.transform().setParent(parent, false);
    return root;
}

Scene::BuildScope::BuildScope(Scene& scene) : scene_(scene) {
    ++scene_.buildDepth_;
}

Scene::BuildScope::~BuildScope() {
    if (--scene_.buildDepth_ > 0) return;
    // Wake in creation order; waking may create more objects, which queue behind.
    for (size_t i = 0; i < scene_.pendingWake_.size(); ++i) {
        if (GameObject* o = scene_.pendingWake_[i].get()) scene_.wake(*o);
    }
    scene_.pendingWake_.clear();
}

void Scene::wakeComponent(Component& c) {
    if (!c.awoken_) {
        c.awoken_ = true;
        c.awake();
        startQueue_.emplace_back(c);
    }
    if (c.enabled_ && !c.enabledCalled_ && c.owner_->activeInHierarchy()) {
        c.enabledCalled_ = true;
        c.onEnable();
    }
}

void Scene::wake(GameObject& object) {
    if (buildDepth_ > 0) {
        pendingWake_.emplace_back(object);
        return;
    }
    if (!object.activeInHierarchy()) return;
    // Index loop: awake may add components to this object.
    for (size_t i = 0; i < object.components_.size(); ++i) {
        wakeComponent(*object.components_[i]);
        if (!object.activeInHierarchy()) break;
    }
}

void Scene::activationChanged(GameObject& object, bool nowActive) {
    if (nowActive) {
        wake(object);
        return;
    }
    for (auto& c : object.components_) {
        if (c->enabledCalled_) {
            c->enabledCalled_ = false;
            c->onDisable();
        }
    }
}

void Scene::destroy(GameObject& object, float delaySeconds) {
    if (delaySeconds > 0.0f) {
        delayed_.push_back({Ref<GameObject>(object), Time::time() + delaySeconds});
        return;
    }
    markForDestroy(object);
}

void Scene::destroyComponent(Component& component) {
    if (component.destroyMarked_) return;
    component.destroyMarked_ = true;
    componentsToDestroy_.emplace_back(component);
    destroyPending_ = true;
}

void Scene::markForDestroy(GameObject& object) {
    if (object.destroyMarked_) return;
    object.destroyMarked_ = true;
    destroyPending_ = true;
    for (Transform* c : object.transform().children()) markForDestroy(c->gameObject());
}

GameObject* Scene::findWithTag(std::string_view tag) const {
    for (const auto& o : objects_) {
        if (o->activeInHierarchy() && o->tag() == tag) return o.get();
    }
    return nullptr;
}

std::vector<GameObject*> Scene::findGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (const auto& o : objects_) {
        if (o->activeInHierarchy() && o->tag() == tag) out.push_back(o.get());
    }
    return out;
}

GameObject* Scene::find(std::string_view name) const {
    for (const auto& o : objects_) {
        if (o->activeInHierarchy() && o->name() == name) return o.get();
    }
    return nullptr;
}

std::vector<GameObject*> Scene::rootObjects() const {
    std::vector<GameObject*> out;
    for (const auto& o : objects_) {
        if (!o->transform().parent()) out.push_back(o.get());
    }
    return out;
}

void Scene::forEachActive(const std::function<void(Component&)>& fn) {
    size_t objectCount = objects_.size();
    for (size_t i = 0; i < objectCount; ++i) {
        GameObject* o = objects_[i].get();
        if (!o->activeInHierarchy()) continue;
        size_t componentCount = o->components_.size();
        for (size_t j = 0; j < componentCount && j < o->components_.size(); ++j) {
            Component& c = *o->components_[j];
            if (c.started_ && c.enabled_ && o->activeInHierarchy()) fn(c);
        }
    }
}

void Scene::fixedUpdate() {
    forEachActive([](Component& c) { c.fixedUpdate(); });
}

void Scene::physicsStep(float dt) {
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i].system->physicsStep(dt);
}

void Scene::startPending() {
    // Components woken during a start wait for the next frame's pass.
    std::vector<Ref<Component>> queue;
    queue.swap(startQueue_);
    for (auto& ref : queue) {
        Component* c = ref.get();
        if (!c || c->started_) continue;
        if (!c->isActiveAndEnabled()) {
            startQueue_.push_back(ref);
            continue;
        }
        c->started_ = true;
        c->start();
    }
}

void Scene::update() {
    forEachActive([](Component& c) { c.update(); });
}

void Scene::frameUpdateSystems(float dt) {
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i].system->frameUpdate(dt);
}

void Scene::lateUpdate() {
    forEachActive([](Component& c) { c.lateUpdate(); });
}

void Scene::onGUI() {
    forEachActive([](Component& c) { c.onGUI(); });
}

void Scene::endOfFrame() {
    routines_.resumeEndOfFrame();
    processDestroys();
}

void Scene::processDestroys() {
    double now = Time::time();
    for (auto& d : delayed_) {
        if (GameObject* o = d.object.get(); o && d.at <= now) markForDestroy(*o);
    }
    delayed_.erase(
        std::remove_if(delayed_.begin(), delayed_.end(),
                       [now](const DelayedDestroy& d) { return !d.object || d.at <= now; }),
        delayed_.end());
    // onDestroy may destroy more; repeat until nothing new is marked.
    while (destroyPending_) {
        destroyPending_ = false;
        std::vector<Ref<Component>> components;
        components.swap(componentsToDestroy_);
        for (auto& ref : components) {
            Component* c = ref.get();
            if (!c) continue;
            GameObject& owner = c->gameObject();
            if (c->enabledCalled_) c->onDisable();
            if (c->awoken_) c->onDestroy();
            auto& list = owner.components_;
            list.erase(std::remove_if(list.begin(), list.end(),
                                      [c](const auto& p) { return p.get() == c; }),
                       list.end());
        }
        std::vector<std::unique_ptr<GameObject>> doomed;
        for (auto& o : objects_) {
            if (!o->destroyMarked_ || o->dying_) continue;
            o->dying_ = true;
            for (auto& c : o->components_) {
                if (c->enabledCalled_) {
                    c->enabledCalled_ = false;
                    c->onDisable();
                }
                if (c->awoken_) c->onDestroy();
            }
        }
        auto split = std::stable_partition(objects_.begin(), objects_.end(),
                                           [](const auto& o) { return !o->dying_; });
        for (auto it = split; it != objects_.end(); ++it) doomed.push_back(std::move(*it));
        objects_.erase(split, objects_.end());
        // Newest first, so children go before the parents they were created under.
        while (!doomed.empty()) doomed.pop_back();
    }
}

void Scene::destroyAll() {
    for (auto& o : objects_) markForDestroy(*o);
    delayed_.clear();
    processDestroys();
}
