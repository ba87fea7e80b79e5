#pragma once
// An object of a scene: name, tag, layer, active flag, a transform and its components.
// Objects are created and destroyed through their Scene.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/ComponentCast.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

class Scene;
struct TagList;

class GameObject : public Trackable {
public:
    GameObject(Scene& scene, std::string name, long serial);
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag);
    bool compareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    // Asks for the layer and the kept world matrix from memory ahead of a walk over many
    // objects.
    void prefetch() const {
        __builtin_prefetch(&layer_);
        transform_.prefetchWorld();
    }
    void setLayer(int layer);  // 0..31, see Layers
    void setLayerRecursively(int layer);

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene& scene() const { return *scene_; }
    long serial() const { return serial_; }  // creation order within the scene
    bool isDestroyMarked() const { return destroyMarked_; }
    // Bumped whenever the layer or tag changes, so systems that mirror them can resync.
    unsigned revision() const { return revision_; }

    template <class T, class... Args>
    T& addComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "components derive from Component");
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        owned->callbacks_ = Component::callbacksOf<T>();
        attach(std::move(owned));
        return ref;
    }

    template <class T>
    T* getComponent() const {
        for (const auto& c : components_) {
            if (auto* t = componentCast<T>(c.get()); t && !c->destroyMarked_) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_) {
            if (auto* t = componentCast<T>(c.get()); t && !c->destroyMarked_) out.push_back(t);
        }
        return out;
    }
    // This object first, then its children depth first, in order.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = getComponent<T>()) return t;
        for (Transform* c : transform_.children()) {
            if (T* t = c->gameObject().getComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        collectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T>
    T* getComponentInParent() const {
        for (const Transform* t = &transform_; t; t = t->parent()) {
            if (T* c = t->gameObject().getComponent<T>()) return c;
        }
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Engine side.
    void hierarchyChanged();  // parent changed: recompute active-in-hierarchy below here

private:
    friend class Scene;
    friend class TagIndex;
    template <class T>
    void collectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (T* t : getComponents<T>()) out.push_back(t);
        for (Transform* c : transform_.children()) {
            c->gameObject().collectInChildren<T>(out, includeInactive);
        }
    }
    void attach(std::unique_ptr<Component> component);
    void refreshActive(bool parentActive);

    Scene* scene_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyMarked_ = false;
    bool dying_ = false;  // onDestroy has run; released this end of frame
    long serial_;
    size_t index_ = 0;             // place in the scene's object list
    TagList* tagList_ = nullptr;   // the scene's list of its tag
    size_t tagSlot_ = 0;           // place in that list
    unsigned callbackPhases_ = 0;  // the scene's per-callback lists this object is in
    unsigned revision_ = 0;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
};
