#pragma once
// Placement of an object: local position, rotation and scale relative to its parent, and
// the children in order. World values are derived through the parent chain; the world matrix
// is kept until this transform or one above it changes.
// Axes: +X right, +Y up, +Z forward. Euler angles are degrees, applied Z, then X, then Y.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string_view>
#include <vector>

class GameObject;
class TransformWatcher;

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}
    ~Transform();
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *owner_; }

    const glm::vec3& localPosition() const { return localPosition_; }
    const glm::quat& localRotation() const { return localRotation_; }
    const glm::vec3& localScale() const { return localScale_; }
    void setLocalPosition(const glm::vec3& p) {
        localPosition_ = p;
        changed();
    }
    void setLocalRotation(const glm::quat& q) {
        localRotation_ = glm::normalize(q);
        changed();
    }
    void setLocalScale(const glm::vec3& s) {
        localScale_ = s;
        changed();
    }
    glm::vec3 localEulerAngles() const { return toEuler(localRotation_); }
    void setLocalEulerAngles(const glm::vec3& degrees) {
        localRotation_ = fromEuler(degrees);
        changed();
    }

    glm::vec3 position() const;
    void setPosition(const glm::vec3& world);
    glm::quat rotation() const;
    void setRotation(const glm::quat& world);
    glm::vec3 eulerAngles() const { return toEuler(rotation()); }
    void setEulerAngles(const glm::vec3& degrees) { setRotation(fromEuler(degrees)); }
    glm::vec3 lossyScale() const;
    void setPositionAndRotation(const glm::vec3& p, const glm::quat& q);

    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }

    glm::mat4 localToWorldMatrix() const;
    // Asks for the kept world matrix from memory ahead of a walk over many transforms.
    void prefetchWorld() const {
        __builtin_prefetch(&worldKnown_);
        __builtin_prefetch(reinterpret_cast<const char*>(&world_) + sizeof world_ - 1);
    }
    glm::mat4 worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }
    glm::vec3 transformPoint(const glm::vec3& local) const;
    glm::vec3 inverseTransformPoint(const glm::vec3& world) const;
    glm::vec3 transformDirection(const glm::vec3& local) const { return rotation() * local; }
    glm::vec3 inverseTransformDirection(const glm::vec3& world) const {
        return glm::inverse(rotation()) * world;
    }

    void translate(const glm::vec3& delta, bool inWorldSpace = false);
    void rotate(const glm::vec3& eulerDegrees, bool inWorldSpace = false);
    // Turns so forward points at target, keeping up as close to worldUp as it can.
    void lookAt(const glm::vec3& target, const glm::vec3& worldUp = glm::vec3(0, 1, 0));

    Transform* parent() const { return parent_; }
    // keepWorld: the world placement stays and the local values change; otherwise the
    // local values stay and the object moves with its new parent.
    void setParent(Transform* parent, bool keepWorld = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform& child(int index) const { return *children_.at(static_cast<size_t>(index)); }
    const std::vector<Transform*>& children() const { return children_; }
    Transform* find(std::string_view childName) const;  // direct children only
    Transform& root();
    bool isChildOf(const Transform& ancestor) const;
    int siblingIndex() const;

    static glm::quat fromEuler(const glm::vec3& degrees);
    static glm::vec3 toEuler(const glm::quat& q);  // each in [0, 360)

    // Watchers of this transform (see TransformWatcher.h); a watcher is added once and
    // removed before it or this transform goes.
    void addWatcher(TransformWatcher& watcher);
    void removeWatcher(TransformWatcher& watcher);
    // Tells this transform's own watchers (not its children's): its object's layer or tag
    // changed.
    void notifyOwnWatchers();

private:
    void changed() {
        forgetWorld();
        if (watchedBelow_ > 0) notifySubtree();
    }
    // A kept world matrix implies kept ones all the way up, so a transform without one has
    // none below it either.
    void forgetWorld() {
        if (worldKnown_) forgetWorldBelow();
    }
    void forgetWorldBelow();
    void notifySubtree();
    void addWatchedBelow(int delta);  // here and up the parent chain
    friend class Scene;               // releases the children destroyed in a frame in one pass
    GameObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    std::vector<TransformWatcher*> watchers_;
    int watchedBelow_ = 0;  // watchers here and in every descendant
    bool pruning_ = false;
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
    mutable bool worldKnown_ = false;
    mutable glm::mat4 world_{1.0f};
};
