/*
 * Keeps a tree of placements in which local values are the source and world values come from
 * recursing up the parents. World setters convert back to local values through the parent, then
 * call changed(), which drops kept matrices from here down and tells the subtree's watchers. Two
 * pieces of bookkeeping must follow the tree whenever nodes are relinked: a matrix is kept only
 * while those above it are, and watchedBelow_ counts the watchers of a whole subtree.
 */
#include "platform/core/Transform.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/TransformWatcher.h"

// Children are not destroyed here: they become roots with their local values unchanged, and their
// kept matrices go because those still include this transform.
Transform::~Transform() {
    if (parent_) {
        parent_->addWatchedBelow(-watchedBelow_);
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    for (Transform* c : children_) {
        c->parent_ = nullptr;
        c->forgetWorld();
    }
}

void Transform::addWatcher(TransformWatcher& watcher) {
    watchers_.push_back(&watcher);
    addWatchedBelow(1);
}

void Transform::removeWatcher(TransformWatcher& watcher) {
    auto it = std::find(watchers_.begin(), watchers_.end(), &watcher);
    if (it == watchers_.end()) return;
    watchers_.erase(it);
    addWatchedBelow(-1);
}

// Every ancestor counts the watchers below it, so the change has to reach the root; a missed level
// would make notifySubtree skip the branch or walk it for nothing.
void Transform::addWatchedBelow(int delta) {
    if (delta == 0) return;
    for (Transform* t = this; t; t = t->parent_) t->watchedBelow_ += delta;
}

void Transform::notifyOwnWatchers() {
    for (size_t i = 0; i < watchers_.size(); ++i) watchers_[i]->watchedChanged();
}

void Transform::notifySubtree() {
    notifyOwnWatchers();
    for (Transform* c : children_) {
        // Branches without watchers are skipped, so the cost of a change follows the watched parts
        // of the tree.
        if (c->watchedBelow_ > 0) c->notifySubtree();
    }
}

glm::vec3 Transform::position() const {
    if (!parent_) return localPosition_;
    return parent_->transformPoint(localPosition_);
}

void Transform::setPosition(const glm::vec3& world) {
    localPosition_ = parent_ ? parent_->inverseTransformPoint(world) : world;
    changed();
}

glm::quat Transform::rotation() const {
    return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

void Transform::setRotation(const glm::quat& world) {
    glm::quat q = glm::normalize(world);
    // world = parent * local, so the parent's inverse goes on the left. Normalizing again keeps
    // rounding from building up.
    localRotation_ = parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * q) : q;
    changed();
}

void Transform::setPositionAndRotation(const glm::vec3& p, const glm::quat& q) {
    setPosition(p);
    setRotation(q);
}

glm::vec3 Transform::lossyScale() const {
    return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

glm::mat4 Transform::localToWorldMatrix() const {
    if (worldKnown_) return world_;
    glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) *
                      glm::mat4_cast(localRotation_) * glm::scale(glm::mat4(1.0f), localScale_);
    // Asking the parent for its matrix also makes the parent keep it, which upholds the rule
    // forgetWorld relies on to stop early.
    world_ = parent_ ? parent_->localToWorldMatrix() * local : local;
    worldKnown_ = true;
    return world_;
}

void Transform::forgetWorldBelow() {
    worldKnown_ = false;
    for (Transform* c : children_) c->forgetWorld();
}

glm::vec3 Transform::transformPoint(const glm::vec3& local) const {
    // Scale, then rotation, then offset: with scale 2, no rotation and position (1,0,0), the local
    // point (1,0,0) becomes (3,0,0) in the parent's space.
    glm::vec3 p = localPosition_ + localRotation_ * (localScale_ * local);
    return parent_ ? parent_->transformPoint(p) : p;
}

glm::vec3 Transform::inverseTransformPoint(const glm::vec3& world) const {
    glm::vec3 p = parent_ ? parent_->inverseTransformPoint(world) : world;
    glm::vec3 s = localScale_;
    glm::vec3 unrotated = glm::inverse(localRotation_) * (p - localPosition_);
    // Undoes transformPoint in reverse order. An axis scaled to 0 has no inverse, so it yields 0
    // instead of a division by zero.
    return glm::vec3(s.x != 0 ? unrotated.x / s.x : 0.0f, s.y != 0 ? unrotated.y / s.y : 0.0f,
                     s.z != 0 ? unrotated.z / s.z : 0.0f);
}

void Transform::translate(const glm::vec3& delta, bool inWorldSpace) {
    // A local delta is turned by the world rotation but not scaled, so its length is in world
    // units even under a scaled parent.
    glm::vec3 worldDelta = inWorldSpace ? delta : rotation() * delta;
    setPosition(position() + worldDelta);
}

void Transform::rotate(const glm::vec3& eulerDegrees, bool inWorldSpace) {
    glm::quat r = fromEuler(eulerDegrees);
    if (inWorldSpace) {
        setRotation(r * rotation());
    } else {
        // Multiplying on the right turns about the object's own axes; the world branch multiplies
        // on the left to turn about the world's.
        localRotation_ = glm::normalize(localRotation_ * r);
        changed();
    }
}

void Transform::lookAt(const glm::vec3& target, const glm::vec3& worldUp) {
    glm::vec3 dir = target - position();
    if (glm::length(dir) < 1e-6f) return;
    dir = glm::normalize(dir);
    glm::vec3 up = worldUp;
    // When dir is nearly parallel to up, their cross product is close to zero and gives no usable
    // right axis. With the default worldUp this happens looking straight up or down, and +Z stands
    // in.
    if (std::abs(glm::dot(dir, glm::normalize(up))) > 0.9999f) up = glm::vec3(0, 0, 1);
    // Columns right, up, forward with forward = +Z (a left-handed look basis).
    glm::vec3 right = glm::normalize(glm::cross(up, dir));
    glm::vec3 trueUp = glm::cross(dir, right);
    glm::mat3 basis(right, trueUp, dir);
    setRotation(glm::quat_cast(basis));
}

void Transform::setParent(Transform* parent, bool keepWorld) {
    if (parent == parent_) return;
    if (parent && (parent == this || parent->isChildOf(*this))) return;  // no cycles
    // The world values are read before relinking, since they are derived through parent_ and would
    // afterwards describe the new place.
    glm::vec3 worldPos = position();
    glm::quat worldRot = rotation();
    glm::vec3 worldScale = lossyScale();
    if (parent_) {
        parent_->addWatchedBelow(-watchedBelow_);
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    parent_ = parent;
    if (parent_) {
        parent_->children_.push_back(this);
        parent_->addWatchedBelow(watchedBelow_);
    }
    if (keepWorld) {
        setPosition(worldPos);
        setRotation(worldRot);
        glm::vec3 ps = parent_ ? parent_->lossyScale() : glm::vec3(1.0f);
        // Divides the new parent's scale out by component: a world scale of 6 under a parent
        // scaled 2 gives a local 3, and a parent scale of 0 gives 0.
        localScale_ = glm::vec3(ps.x != 0 ? worldScale.x / ps.x : 0.0f,
                                ps.y != 0 ? worldScale.y / ps.y : 0.0f,
                                ps.z != 0 ? worldScale.z / ps.z : 0.0f);
    }
    // Needed in both cases: without keepWorld the world placement has moved, and with it
    // localScale_ was written directly after the setters ran.
    changed();
    owner_->hierarchyChanged();
}

Transform* Transform::find(std::string_view childName) const {
    for (Transform* c : children_) {
        if (c->gameObject().name() == childName) return c;
    }
    return nullptr;
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

bool Transform::isChildOf(const Transform& ancestor) const {
    for (const Transform* t = parent_; t; t = t->parent_) {
        if (t == &ancestor) return true;
    }
    return false;
}

int Transform::siblingIndex() const {
    if (!parent_) return 0;
    auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return static_cast<int>(it - parent_->children_.begin());
}

glm::quat Transform::fromEuler(const glm::vec3& degrees) {
    glm::vec3 r = glm::radians(degrees);
    glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    // The rightmost factor acts first, so this order is what toEuler has to undo.
    return glm::normalize(qy * qx * qz);
}

namespace {
// Brings an angle into [0, 360): -90 becomes 270. A tiny negative angle plus 360 can round to 360
// itself, so values within 1e-4 of a full turn become 0.
float wrapDegrees(float d) {
    d = std::fmod(d, 360.0f);
    if (d < 0.0f) d += 360.0f;
    if (d >= 360.0f - 1e-4f) d = 0.0f;
    return d;
}
}  // namespace

glm::vec3 Transform::toEuler(const glm::quat& q) {
    // Inverse of fromEuler: R = Ry * Rx * Rz.
    glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // m[col][row]; element (row 1, col 2) = -sin(x).
    float sx = std::clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    // asin keeps x within 90 degrees of zero, so a pitch of 120 comes back as (60, 180, 180), the
    // same rotation. Near 90 degrees y and z turn about the same axis and can't be told apart, so
    // the other branch sets z to 0 and gives y the whole turn.
    if (std::abs(sx) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    return glm::vec3(wrapDegrees(glm::degrees(x)), wrapDegrees(glm::degrees(y)),
                     wrapDegrees(glm::degrees(z)));
}
