#pragma once
// A scene owns its objects (in creation order), its routines and its systems.
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/SceneSystem.h"
#include "platform/core/TagIndex.h"
#include "platform/core/Template.h"

class Scene {
public:
    Scene(std::string name, int buildIndex);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }

    // Creation. Components added while a build is open (a scene function, a template)
    // are woken when it closes, after their settings are given.
    GameObject& createObject(std::string name, Transform* parent = nullptr);
    GameObject& instantiate(const Template& templ, const glm::vec3& position,
                            const glm::quat& rotation, Transform* parent = nullptr);
    GameObject& instantiate(const Template& templ, Transform* parent = nullptr);
    class BuildScope {
    public:
        explicit BuildScope(Scene& scene);
        ~BuildScope();
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;

    private:
        Scene& scene_;
    };

    // Destruction takes effect at the end of the frame (or once delay scaled seconds have
    // passed); until then the object is still found and keeps its parent. Destroying an
    // object again, or a child of a destroyed object, is harmless.
    void destroy(GameObject& object, float delaySeconds = 0.0f);
    void destroyComponent(Component& component);

    // Finding. Only objects active in the hierarchy unless said otherwise.
    GameObject* findWithTag(std::string_view tag) const;
    std::vector<GameObject*> findGameObjectsWithTag(std::string_view tag) const;
    GameObject* find(std::string_view name) const;
    template <class T>
    T* findObjectOfType(bool includeInactive = false) const {
        for (const auto& o : objects_) {
            if (!includeInactive && !o->activeInHierarchy()) continue;
            if (T* t = o->getComponent<T>()) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> findObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (const auto& o : objects_) {
            if (!includeInactive && !o->activeInHierarchy()) continue;
            for (T* t : o->getComponents<T>()) out.push_back(t);
        }
        return out;
    }
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
    std::vector<GameObject*> rootObjects() const;

    template <class T>
    T& system() {
        if (T* s = findSystem<T>()) return *s;
        auto owned = std::make_unique<T>(*this);
        T& ref = *owned;
        systems_.push_back({std::type_index(typeid(T)), std::move(owned)});
        return ref;
    }
    template <class T>
    T* findSystem() const {
        for (const auto& s : systems_) {
            if (s.type == std::type_index(typeid(T))) return static_cast<T*>(s.system.get());
        }
        return nullptr;
    }

    RoutineScheduler& routines() { return routines_; }

    // Frame phases, called by the Engine in the order it writes down.
    void fixedUpdate();
    void physicsStep(float dt);
    void startPending();
    void update();
    void frameUpdateSystems(float dt);
    void lateUpdate();
    void onGUI();
    void endOfFrame();  // routines waiting for it, then destructions
    void destroyAll();

    // Calls fn for every enabled component of every object active in the hierarchy,
    // objects in creation order; objects created during the pass are not visited.
    void forEachActive(const std::function<void(Component&)>& fn);

    // Engine side: wakes components that are due (not inside a build; object active).
    void wake(GameObject& object);
    void activationChanged(GameObject& object, bool nowActive);
    // The object gained a component that overrides the per-frame callbacks in phases.
    void joinCallbacks(GameObject& object, unsigned phases);
    TagIndex& tagIndex() { return tags_; }

    // A count that changes whenever an object is created or released, or a component is
    // added, removed, enabled, disabled or started, or an object's tag or activity in the hierarchy
    // changes, in any scene: what depends only on those (the main camera) is kept until it
    // changes. Main thread only.
    static std::uint64_t revision() { return revision_; }
    static void touch() { ++revision_; }

private:
    struct Marked {
        long serial;
        GameObject* object;
        bool operator>(const Marked& other) const { return serial > other.serial; }
    };
    GameObject& buildCopy(const Template& templ, Transform* parent);
    void processDestroys();
    void destroyComponents();
    std::vector<GameObject*> runOnDestroy();
    void release(std::vector<GameObject*>& dying);
    void releaseEverything();
    void markForDestroy(GameObject& object);
    void wakeComponent(Component& c);
    template <class Fn>
    void runPhase(int phase, unsigned bit, Fn&& fn);
    void insertIntoPhase(int phase, GameObject& object);

    std::string name_;
    int buildIndex_;
    long nextSerial_ = 0;
    int buildDepth_ = 0;
    std::vector<Ref<GameObject>> pendingWake_;
    std::vector<Ref<Component>> startQueue_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    struct DelayedDestroy {
        Ref<GameObject> object;
        double at;
    };
    std::vector<DelayedDestroy> delayed_;
    std::vector<Ref<Component>> componentsToDestroy_;
    std::vector<Marked> marked_;  // marked for destruction, not yet released
    bool destroyPending_ = false;
    mutable TagIndex tags_;
    // Per callback phase, the objects with a component overriding it, in creation order.
    std::vector<GameObject*> phases_[callback::kPhases];
    int passDepth_ = 0;  // phases running now: joins wait until they are over
    std::vector<std::pair<unsigned, GameObject*>> deferredJoins_;
    static inline std::uint64_t revision_ = 0;
    RoutineScheduler routines_;
    struct SystemEntry {
        std::type_index type;
        std::unique_ptr<SceneSystem> system;
    };
    std::vector<SystemEntry> systems_;
};
