/*
 * Owns a scene's objects and takes them through their life: creation, waking, start, callbacks
 * phase by phase, and destruction. While a BuildScope is open, wake() only queues; closing the
 * outermost scope wakes the queued objects, and each woken component then waits for
 * startPending(). Destroying only marks; processDestroys() later runs the callbacks, unlinks the
 * objects and deletes them. The object and phase lists stay in creation order, and since callbacks
 * may create, mark or deactivate objects in the middle of a pass, walks go by index and check the
 * state again before each call.
 */
#include "platform/core/Scene.h"

#include <algorithm>
#include <queue>

#include "platform/core/BulkFreeScope.h"
#include "platform/core/Time.h"

Scene::Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {
    touch();
}

Scene::~Scene() {
    BulkFreeScope sweep;
    // Objects go before the systems: destroyAll() calls the systems itself, and the components'
    // last callbacks run while these still exist.
    destroyAll();
    systems_.clear();
    touch();
}

GameObject& Scene::createObject(std::string name, Transform* parent) {
    // The list holds owning pointers, so references to objects stay valid when it grows. Serials
    // only rise, which keeps the list sorted by them.
    objects_.push_back(std::make_unique<GameObject>(*this, std::move(name), nextSerial_++));
    GameObject& o = *objects_.back();
    o.index_ = objects_.size() - 1;
    touch();
    if (parent) o.transform().setParent(parent, false);
    return o;
}

GameObject& Scene::instantiate(const Template& templ, const glm::vec3& position,
                               const glm::quat& rotation, Transform* parent) {
    BuildScope scope(*this);
    GameObject& root = buildCopy(templ, parent);
    root.transform().setPosition(position);
    root.transform().setRotation(rotation);
    // An awake that destroys the copy as the scope closes only marks it, so the reference still
    // holds until the destroy pass.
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
    // The build step sees a root that has no parent yet; the parent is attached after it.
    if (templ.build) templ.build(root);
    if (parent) root.transform().setParent(parent, false);
    return root;
}

Scene::BuildScope::BuildScope(Scene& scene) : scene_(scene) {
    ++scene_.buildDepth_;
}

Scene::BuildScope::~BuildScope() {
    // Nested scopes only count down; the outermost one wakes. The depth is 0 by then, so an awake
    // that opens a scope of its own walks this list again from the start and clears it, which ends
    // the loop here. The component flags keep awake from running twice.
    if (--scene_.buildDepth_ > 0) return;
    // Wake in creation order; waking may create more objects, which queue behind.
    for (size_t i = 0; i < scene_.pendingWake_.size(); ++i) {
        if (GameObject* o = scene_.pendingWake_[i].get()) scene_.wake(*o);
    }
    scene_.pendingWake_.clear();
}

// Calls awake once in a component's life, even when it is disabled, and onEnable each time it
// becomes active. Both flags are set before the calls, so a callback that leads back here does not
// repeat them. Enabled and active are read after awake, which may have changed either.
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
    // An inactive object is left alone; activationChanged() brings it back here once it turns
    // active.
    if (!object.activeInHierarchy()) return;
    // Index loop: awake may add components to this object.
    for (size_t i = 0; i < object.components_.size(); ++i) {
        wakeComponent(*object.components_[i]);
        // When a callback switched the object off, its remaining components wake at the next
        // activation.
        if (!object.activeInHierarchy()) break;
    }
}

void Scene::activationChanged(GameObject& object, bool nowActive) {
    if (nowActive) {
        wake(object);
        return;
    }
    for (auto& c : object.components_) {
        // Pairs each onDisable with an earlier onEnable: components that were never enabled hear
        // nothing.
        if (c->enabledCalled_) {
            c->enabledCalled_ = false;
            c->onDisable();
        }
    }
}

void Scene::destroy(GameObject& object, float delaySeconds) {
    if (delaySeconds > 0.0f) {
        // Destroying with a delay of 2 at time 5 marks the object in the first destroy pass at
        // time 7 or later. The Ref lets an object that goes sooner by another way simply drop out.
        delayed_.push_back({Ref<GameObject>(object), Time::time() + delaySeconds});
        return;
    }
    markForDestroy(object);
}

void Scene::destroyComponent(Component& component) {
    if (component.destroyMarked_) return;
    component.destroyMarked_ = true;
    touch();  // no longer found by kind
    componentsToDestroy_.emplace_back(component);
    destroyPending_ = true;
}

void Scene::markForDestroy(GameObject& object) {
    // Stops a second mark from listing the object twice. Children are marked with their parent, so
    // a whole branch goes together.
    if (object.destroyMarked_) return;
    object.destroyMarked_ = true;
    destroyPending_ = true;
    marked_.push_back({object.serial_, &object});
    for (Transform* c : object.transform().children()) markForDestroy(c->gameObject());
}

GameObject* Scene::findWithTag(std::string_view tag) const {
    if (const std::vector<GameObject*>* list = tags_.find(tag)) {
        for (GameObject* o : *list) {
            if (o->activeInHierarchy()) return o;
        }
    }
    return nullptr;
}

std::vector<GameObject*> Scene::findGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    if (const std::vector<GameObject*>* list = tags_.find(tag)) {
        for (GameObject* o : *list) {
            if (o->activeInHierarchy()) out.push_back(o);
        }
    }
    return out;
}

// Walks in creation order, so of several active objects with the same name the oldest is returned.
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
    // Both counts are taken before the calls, so objects and components that fn adds are not
    // visited; the second size check covers a component list that shrinks meanwhile.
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

// Takes a bit set of phases: 5 (bits 0 and 2) joins the lists that fixedUpdate() and lateUpdate()
// run. Pass only phases the object has not joined, since a repeat would list it twice.
void Scene::joinCallbacks(GameObject& object, unsigned phases) {
    object.callbackPhases_ |= phases;
    // Inserting during a pass would shift the list under the running index and call an object
    // twice, so the join waits until the outermost pass ends.
    if (passDepth_ > 0) {
        deferredJoins_.push_back({phases, &object});
        return;
    }
    for (int p = 0; p < callback::kPhases; ++p) {
        if (phases & (1u << p)) insertIntoPhase(p, object);
    }
}

void Scene::insertIntoPhase(int phase, GameObject& object) {
    std::vector<GameObject*>& list = phases_[phase];
    if (list.empty() || list.back()->serial() < object.serial()) {
        list.push_back(&object);
        return;
    }
    // An older object that gains a callback late goes to its place by serial: 5 joining 3, 7, 9
    // lands before 7.
    auto at =
        std::upper_bound(list.begin(), list.end(), object.serial(),
                         [](long serial, const GameObject* o) { return serial < o->serial(); });
    list.insert(at, &object);
}

// The objects of one phase in creation order, each one's components in order, as a walk over
// every object would meet them; objects that join while it runs wait for the next one.
template <class Fn>
void Scene::runPhase(int phase, unsigned bit, Fn&& fn) {
    ++passDepth_;
    std::vector<GameObject*>& list = phases_[phase];
    size_t objectCount = list.size();
    for (size_t i = 0; i < objectCount; ++i) {
        GameObject* o = list[i];
        if (!o->activeInHierarchy()) continue;
        size_t componentCount = o->components_.size();
        for (size_t j = 0; j < componentCount && j < o->components_.size(); ++j) {
            Component& c = *o->components_[j];
            // The list holds objects, not components, so each component is checked for having this
            // callback. One that has not started yet is passed over, which keeps update from
            // running before start.
            if ((c.callbacks_ & bit) && c.started_ && c.enabled_ && o->activeInHierarchy()) fn(c);
        }
    }
    if (--passDepth_ > 0) return;
    std::vector<std::pair<unsigned, GameObject*>> joins;
    joins.swap(deferredJoins_);
    for (auto& [phases, object] : joins) {
        for (int p = 0; p < callback::kPhases; ++p) {
            if (phases & (1u << p)) insertIntoPhase(p, *object);
        }
    }
}

void Scene::fixedUpdate() {
    // The first argument picks the list and is the bit position that joinCallbacks() tests, so the
    // numbers 0 to 3 in these four calls must stay in step with it.
    runPhase(0, callback::kFixedUpdate, [](Component& c) { c.fixedUpdate(); });
}

void Scene::physicsStep(float dt) {
    // The size is read again each turn, so a system added during the step is stepped in the same
    // call.
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i].system->physicsStep(dt);
}

void Scene::startPending() {
    // Components woken during a start wait for the next frame's pass.
    std::vector<Ref<Component>> queue;
    queue.swap(startQueue_);
    for (auto& ref : queue) {
        Component* c = ref.get();
        if (!c || c->started_) continue;
        // A component that is disabled or on an inactive object goes back in the queue and is
        // tried at each later pass until it can start.
        if (!c->isActiveAndEnabled()) {
            startQueue_.push_back(ref);
            continue;
        }
        c->started_ = true;
        touch();
        c->start();
    }
}

void Scene::update() {
    runPhase(1, callback::kUpdate, [](Component& c) { c.update(); });
}

void Scene::frameUpdateSystems(float dt) {
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i].system->frameUpdate(dt);
}

void Scene::lateUpdate() {
    runPhase(2, callback::kLateUpdate, [](Component& c) { c.lateUpdate(); });
}

void Scene::onGUI() {
    runPhase(3, callback::kOnGui, [](Component& c) { c.onGUI(); });
}

void Scene::endOfFrame() {
    // Routines go first, so they can still reach objects destroyed this frame, and what they
    // destroy goes in the same frame.
    routines_.resumeEndOfFrame();
    processDestroys();
}

void Scene::processDestroys() {
    double now = Time::time();
    for (auto& d : delayed_) {
        if (GameObject* o = d.object.get(); o && d.at <= now) markForDestroy(*o);
    }
    // Drops the entries just marked along with those whose object is already gone.
    delayed_.erase(
        std::remove_if(delayed_.begin(), delayed_.end(),
                       [now](const DelayedDestroy& d) { return !d.object || d.at <= now; }),
        delayed_.end());
    // onDestroy may destroy more; repeat until nothing new is marked.
    while (destroyPending_) {
        // Cleared before the work, so that a mark made by a callback sets it again and brings
        // another round.
        destroyPending_ = false;
        destroyComponents();
        std::vector<GameObject*> dying = runOnDestroy();
        release(dying);
    }
}

void Scene::destroyComponents() {
    std::vector<Ref<Component>> components;
    // Swapped out, so components that the callbacks below mark are left for the next round instead
    // of growing the list being walked.
    components.swap(componentsToDestroy_);
    for (auto& ref : components) {
        Component* c = ref.get();
        if (!c) continue;
        GameObject& owner = c->gameObject();
        if (c->enabledCalled_) c->onDisable();
        if (c->awoken_) c->onDestroy();
        auto& list = owner.components_;
        // Erasing the owning pointer deletes the component, so c must not be used after this.
        list.erase(
            std::remove_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; }),
            list.end());
        touch();
    }
}

// Disables and destroys the components of the marked objects, objects in creation order. An
// object marked meanwhile joins this pass when it comes later in that order than the one
// whose callback marked it (as a walk over the object list would still meet it), else it
// waits for the next pass; so do objects created meanwhile.
std::vector<GameObject*> Scene::runOnDestroy() {
    // The objects marked before the pass are walked in order (they mostly come marked in it);
    // those a callback marks meet them through a heap.
    std::vector<Marked> walk;
    walk.swap(marked_);
    auto bySerial = [](const Marked& a, const Marked& b) { return a.serial < b.serial; };
    if (!std::is_sorted(walk.begin(), walk.end(), bySerial))
        std::sort(walk.begin(), walk.end(), bySerial);
    std::priority_queue<Marked, std::vector<Marked>, std::greater<>> joined;
    std::vector<Marked> later;
    // Objects created during the pass get serials from here up, which tells them from the older
    // ones.
    const long walkEnd = nextSerial_;
    std::vector<GameObject*> dying;
    dying.reserve(walk.size());
    size_t next = 0;
    while (next < walk.size() || !joined.empty()) {
        GameObject* o;
        // Merges two sorted sources, taking the lower serial first, so the callbacks run in
        // creation order even when objects join on the way.
        if (next < walk.size() && (joined.empty() || walk[next].serial < joined.top().serial)) {
            o = walk[next++].object;
        } else {
            o = joined.top().object;
            joined.pop();
        }
        if (o->dying_) continue;
        o->dying_ = true;
        dying.push_back(o);
        for (auto& c : o->components_) {
            if (c->enabledCalled_) {
                c->enabledCalled_ = false;
                c->onDisable();
            }
            if (c->awoken_) c->onDestroy();
        }
        // marked_ was emptied before the callbacks, so it holds just what they marked. With serial
        // 5 in hand and walkEnd 10, a marked 8 joins this pass, while 3 (already passed) and 12
        // (created meanwhile) wait.
        for (const Marked& m : marked_) {
            if (m.serial > o->serial_ && m.serial < walkEnd) {
                joined.push(m);
            } else {
                later.push_back(m);
            }
        }
        marked_.clear();
    }
    marked_ = std::move(later);
    // Makes the loop in processDestroys() run again for the ones held back.
    if (!marked_.empty()) destroyPending_ = true;
    return dying;
}

// Takes the dying objects out of the object list, the per-callback lists and their parents'
// children, each list in one pass, then deletes them newest first (children before the
// parents they were created under).
void Scene::release(std::vector<GameObject*>& dying) {
    if (dying.empty()) return;
    // The dying list holds each object once, so equal sizes mean that nothing stays.
    if (dying.size() == objects_.size()) {
        releaseEverything();
        return;
    }
    // The lowest dying index: objects before it keep their places and are not touched.
    size_t first = objects_.size();
    unsigned phases = 0;
    for (GameObject* o : dying) {
        first = std::min(first, o->index_);
        phases |= o->callbackPhases_;
    }
    std::vector<std::unique_ptr<GameObject>> doomed;
    doomed.reserve(dying.size());
    size_t kept = first;
    // Closes the gaps in one sweep and keeps the order. With six objects of which 2 and 4 die, 3
    // moves to slot 2 and 5 to slot 3, and the list is cut to four.
    for (size_t i = first; i < objects_.size(); ++i) {
        if (objects_[i]->dying_) {
            doomed.push_back(std::move(objects_[i]));
            continue;
        }
        if (kept != i) objects_[kept] = std::move(objects_[i]);
        objects_[kept]->index_ = kept;
        ++kept;
    }
    objects_.resize(kept);
    for (int p = 0; p < callback::kPhases; ++p) {
        // Must come before the deletion, as it reads dying_ through the listed pointers. Phases
        // that no dying object joined are skipped.
        if (phases & (1u << p)) std::erase_if(phases_[p], [](GameObject* o) { return o->dying_; });
    }
    std::vector<Transform*> parents;
    for (const auto& o : doomed) {
        Transform* parent = o->transform_.parent_;
        // The flag lets a parent in once however many of its children die, so its child list is
        // swept a single time.
        if (parent && !parent->pruning_) {
            parent->pruning_ = true;
            parents.push_back(parent);
        }
    }
    for (Transform* parent : parents) {
        std::erase_if(parent->children_, [parent](Transform* c) {
            if (!c->owner_->dying_) return false;
            // Takes the leaving child's count off the parent before the link between them is cut.
            parent->addWatchedBelow(-c->watchedBelow_);
            c->parent_ = nullptr;
            c->forgetWorld();
            return true;
        });
        parent->pruning_ = false;
    }
    while (!doomed.empty()) doomed.pop_back();
}

// Every object goes (the scene closes): the lists are emptied whole and no parent needs to
// keep any of its children.
void Scene::releaseEverything() {
    std::vector<std::unique_ptr<GameObject>> doomed;
    // From here on the scene lists no objects, so nothing walking objects_ meets one that is half
    // gone.
    doomed.swap(objects_);
    for (auto& list : phases_) list.clear();
    tags_.clear();
    // All links are cut before the first deletion, so no transform is left pointing at a deleted
    // parent or child.
    for (size_t i = 0; i < doomed.size(); ++i) {
        Transform& t = doomed[i]->transform_;
        t.parent_ = nullptr;
        t.children_.clear();
        t.worldKnown_ = false;
    }
    while (!doomed.empty()) doomed.pop_back();
}

void Scene::destroyAll() {
    // The systems are told before the first object goes and again, with false, after the last
    // pass.
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i].system->releasingAll(true);
    // Every object is marked, children with the rest: no walk down the hierarchy is needed.
    marked_.reserve(marked_.size() + objects_.size());
    for (size_t i = 0; i < objects_.size(); ++i) {
        GameObject& o = *objects_[i];
        // Objects marked earlier are already in marked_. They may stand out of order there, which
        // runOnDestroy() sorts out.
        if (o.destroyMarked_) continue;
        o.destroyMarked_ = true;
        marked_.push_back({o.serial_, &o});
    }
    destroyPending_ = true;
    // Waiting delayed destroys have no more to do, as each object in the list is now marked.
    delayed_.clear();
    processDestroys();
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i].system->releasingAll(false);
}
