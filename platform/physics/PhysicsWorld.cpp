#include "platform/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <set>
#include <unordered_map>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/TransformWatcher.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

// Colliders in the order they joined their world, so what is kept and told by collider does
// not follow where each happens to lie in memory.
struct ByWorldOrder {
    bool operator()(const Collider* a, const Collider* b) const {
        return a->worldOrder() < b->worldOrder();
    }
};

// One Bullet object: a static or trigger collider alone, or a rigid body carrying its
// colliders: one shape placed at its offset, or a compound of several. (A compound's children
// only touch where their bounds overlap, so a lone shape is used whenever it can be: touching
// at a small distance then counts.)
struct PhysicsEntry final : TransformWatcher {
    static constexpr size_t kNone = static_cast<size_t>(-1);
    std::unique_ptr<btCollisionObject> object;  // a btRigidBody when body is set
    std::unique_ptr<btCollisionShape> shape;
    std::vector<std::unique_ptr<btCollisionShape>> childShapes;
    Rigidbody* body = nullptr;
    std::vector<Collider*> colliders;  // compound child order; one for a static or trigger
    btTransform offset = btTransform::getIdentity();  // bodies: shape frame in the object's
    GameObject* owner = nullptr;                      // the object whose transform places it
    size_t index = 0;                                 // in PhysicsWorld::Impl::entries
    int layer = 0;
    unsigned revision = 0;
    bool isStatic = true;  // no rigid body: never tested against another static
    bool touches = false;  // bodies: touched something in the last step
    bool trigger = false;
    bool inWorld = false;
    // Placement last synchronised with the transform.
    glm::vec3 pos{0.0f};
    glm::quat rot{1, 0, 0, 0};
    glm::vec3 scale{1.0f};
    // Statics watch their object's transform and note themselves here when it changes, so
    // a step visits only those that may have moved.
    std::vector<PhysicsEntry*>* dirtyList = nullptr;
    size_t dirtySlot = kNone;
    size_t bodySlot = kNone;     // in PhysicsWorld::Impl::bodies
    size_t triggerSlot = kNone;  // in PhysicsWorld::Impl::triggers
    // Bodies: the settings last applied to Bullet.
    float mass = -1.0f;
    bool gravity = true;
    bool kinematic = false;
    glm::bvec3 locks{false};
    std::set<Collider*, ByWorldOrder> inside;  // triggers: colliders inside now

    void watchedChanged() override {
        if (dirtySlot != kNone || !dirtyList) return;
        dirtySlot = dirtyList->size();
        dirtyList->push_back(this);
    }
};

namespace {
// Adds to or takes from a list whose members know their slot; taking swaps the last one in.
void addTo(std::vector<PhysicsEntry*>& list, PhysicsEntry& e, size_t PhysicsEntry::*slot) {
    e.*slot = list.size();
    list.push_back(&e);
}
void takeFrom(std::vector<PhysicsEntry*>& list, PhysicsEntry& e, size_t PhysicsEntry::*slot) {
    size_t i = e.*slot;
    if (i == PhysicsEntry::kNone) return;
    list[i] = list.back();
    list[i]->*slot = i;
    list.pop_back();
    e.*slot = PhysicsEntry::kNone;
}
bool byIndex(const PhysicsEntry* a, const PhysicsEntry* b) {
    return a->index < b->index;
}
}  // namespace

namespace {
constexpr float kTouchDistance = 0.01f;    // a pair touches at this separation or less
constexpr float kTeleportDistance = 5.0f;  // a larger jump of a body is a teleport
constexpr float kSkin = 0.005f;            // a swept move stops this short of what it hits
constexpr int kSlideIterations = 4;
constexpr float kSweepBackOff = 0.05f;  // sweeps start this far behind the body
constexpr float kStepLift = 0.1f;       // moves across go over steps up to this high
constexpr int kAllBits = -1;
// A body touching something whose step leaves it slower than these has come to rest: it
// stays exactly where it was. The solver's rounding would otherwise leave a body standing on
// the floor creeping sideways by a millionth of a unit per second, faster and faster, so
// nothing near it (the camera following it, the lights it carries) would ever hold still.
constexpr float kRestSpeed = 1e-3f;  // world units per second
constexpr float kRestSpin = 1e-3f;   // radians per second

btVector3 bt(const glm::vec3& v) {
    return {v.x, v.y, v.z};
}
glm::vec3 gl(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
btQuaternion bt(const glm::quat& q) {
    return {q.x, q.y, q.z, q.w};
}
glm::quat gl(const btQuaternion& q) {
    return {q.w(), q.x(), q.y(), q.z()};
}

PhysicsEntry* entryOf(const btCollisionObject* o) {
    return o ? static_cast<PhysicsEntry*>(o->getUserPointer()) : nullptr;
}

glm::vec3 centerOf(const Collider& c) {
    glm::vec3 lo, hi;
    c.localBounds(lo, hi);
    return (lo + hi) * 0.5f;
}

// A box a query reaches into: a ray's or a sweep's path, an overlap test's sphere. The empty
// box (as made) reaches nothing.
struct QueryBox {
    glm::vec3 lo{std::numeric_limits<float>::infinity()};
    glm::vec3 hi{-std::numeric_limits<float>::infinity()};

    static QueryBox around(const glm::vec3& a, const glm::vec3& b, float reach) {
        return {glm::min(a, b) - reach, glm::max(a, b) + reach};
    }
    bool meets(const glm::vec3& centre, float radius) const {
        if (!(lo.x <= hi.x && lo.y <= hi.y && lo.z <= hi.z)) return false;
        glm::vec3 d = centre - glm::clamp(centre, lo, hi);
        return glm::dot(d, d) <= radius * radius;
    }
};

// Room around a collider's bounds for Bullet's margins and the rounding of its shape.
constexpr float kQueryRoom = 0.25f;

// Whether the collider's shape, built where its object stands now, may be in a query's way:
// the sphere around its scaled bounds, grown by their centre's offset from the object (which
// its rotation turns, so no rotation is needed), meets the query's box.
bool mayMeet(const Collider& c, const QueryBox& box) {
    const Transform& t = c.transform();
    glm::vec3 lo, hi;
    c.localBounds(lo, hi);
    glm::vec3 scale = glm::abs(t.lossyScale());
    float radius =
        glm::length((hi - lo) * 0.5f * scale) + glm::length((lo + hi) * 0.5f * scale) + kQueryRoom;
    return box.meets(t.position(), radius);
}

// The collider's shape with the lossy scale baked into its dimensions.
std::unique_ptr<btCollisionShape> makeShape(const Collider& c, glm::vec3 scale) {
    scale = glm::abs(scale);
    if (auto* s = dynamic_cast<const SphereCollider*>(&c)) {
        float k = std::max({scale.x, scale.y, scale.z});
        return std::make_unique<btSphereShape>(std::max(s->radius * k, 0.001f));
    }
    if (auto* cap = dynamic_cast<const CapsuleCollider*>(&c)) {
        float r = std::max(cap->radius * std::max(scale.x, scale.z), 0.001f);
        float h = std::max(cap->height * scale.y, 2.0f * r);
        return std::make_unique<btCapsuleShape>(r, h - 2.0f * r);
    }
    glm::vec3 lo, hi;
    c.localBounds(lo, hi);
    glm::vec3 half = glm::max((hi - lo) * scale * 0.5f, glm::vec3(0.001f));
    return std::make_unique<btBoxShape>(bt(half));
}

bool differs(const glm::vec3& a, const glm::vec3& b) {
    glm::vec3 d = glm::abs(a - b);
    return d.x > 1e-6f || d.y > 1e-6f || d.z > 1e-6f;
}

bool differs(const glm::quat& a, const glm::quat& b) {
    return std::abs(glm::dot(a, b)) < 1.0f - 1e-7f;
}

// Whether two Bullet objects may ever touch: never two statics, never a trigger (those are
// tested on their own), never two parts of one body, and only layers the table allows.
bool pairAllowed(const PhysicsEntry& a, const PhysicsEntry& b) {
    if (&a == &b || (a.isStatic && b.isStatic) || a.trigger || b.trigger) return false;
    return Physics::layersCollide(a.layer, b.layer);
}

struct PairFilter : btOverlapFilterCallback {
    bool releasing = false;  // the scene is closing: no new pairs
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        if (releasing) return false;
        auto* a = entryOf(static_cast<btCollisionObject*>(p0->m_clientObject));
        auto* b = entryOf(static_cast<btCollisionObject*>(p1->m_clientObject));
        if (!a || !b) return true;
        return pairAllowed(*a, *b);
    }
};

Collider* colliderAt(const PhysicsEntry& e, int index) {
    if (e.colliders.empty()) return nullptr;
    if (index >= 0 && static_cast<size_t>(index) < e.colliders.size()) {
        return e.colliders[static_cast<size_t>(index)];
    }
    return e.colliders.front();
}

bool passesQuery(const PhysicsEntry& e, std::uint32_t layerMask, bool hitTriggers) {
    return (layerMask & Layers::mask(e.layer)) != 0 && (hitTriggers || !e.trigger);
}

// The closest hit of a ray or a sphere's sweep (Base: Bullet's closest-result callback of
// that query, Result: its local result), filtered by the query's layers and trigger rule, and
// remembering which compound child was hit.
template <class Base, class Result>
struct ClosestQueryCallback : Base {
    ClosestQueryCallback(const btVector3& from, const btVector3& to, std::uint32_t mask,
                         bool triggers)
        : Base(from, to), layerMask(mask), hitTriggers(triggers) {
        this->m_collisionFilterGroup = kAllBits;
        this->m_collisionFilterMask = kAllBits;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* e = entryOf(static_cast<btCollisionObject*>(proxy->m_clientObject));
        return e && passesQuery(*e, layerMask, hitTriggers);
    }
    btScalar addSingleResult(Result& r, bool normalInWorld) override {
        childIndex = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        return Base::addSingleResult(r, normalInWorld);
    }
    std::uint32_t layerMask;
    bool hitTriggers;
    int childIndex = -1;
};
using RayCallback = ClosestQueryCallback<btCollisionWorld::ClosestRayResultCallback,
                                         btCollisionWorld::LocalRayResult>;

// A query's hit on a Bullet object (childIndex: the compound child, or -1) as a RaycastHit;
// false when the object is no longer one of the world's colliders.
bool queryHit(const btCollisionObject* object, int childIndex, const btVector3& point,
              const btVector3& normal, float distance, RaycastHit& hit) {
    PhysicsEntry* e = entryOf(object);
    Collider* c = e ? colliderAt(*e, e->colliders.size() > 1 ? childIndex : 0) : nullptr;
    if (!c) return false;
    hit.point = gl(point);
    hit.normal = glm::normalize(gl(normal));
    hit.distance = distance;
    hit.collider = c;
    Rigidbody* rb = c->attachedRigidbody();
    hit.gameObject = rb ? &rb->gameObject() : &c->gameObject();
    return true;
}

// The closest collider a query sphere's sweep touches, filtered like a ray.
using SphereCastCallback = ClosestQueryCallback<btCollisionWorld::ClosestConvexResultCallback,
                                                btCollisionWorld::LocalConvexResult>;

// Sweeps a body's shape along a move: hits what the body may touch, and only surfaces the
// move goes into (a floor under a body walking across it is not in the way).
struct SweepCallback : btCollisionWorld::ClosestConvexResultCallback {
    SweepCallback(const PhysicsEntry& self, const glm::vec3& move)
        : ClosestConvexResultCallback(btVector3(0, 0, 0), btVector3(0, 0, 0)),
          self_(self),
          move_(move) {
        m_collisionFilterGroup = kAllBits;
        m_collisionFilterMask = kAllBits;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* e = entryOf(static_cast<btCollisionObject*>(proxy->m_clientObject));
        return e && pairAllowed(self_, *e);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorld) override {
        btVector3 n = normalInWorld ? r.m_hitNormalLocal
                                    : r.m_hitCollisionObject->getWorldTransform().getBasis() *
                                          r.m_hitNormalLocal;
        if (n.dot(bt(move_)) >= -1e-6f) return m_closestHitFraction;
        return ClosestConvexResultCallback::addSingleResult(r, normalInWorld);
    }

private:
    const PhysicsEntry& self_;
    glm::vec3 move_;
};

// Collects the colliders overlapping one query or trigger object.
struct OverlapCallback : btCollisionWorld::ContactResultCallback {
    using Accept = bool (*)(const PhysicsEntry& self, const PhysicsEntry& other, std::uint32_t mask,
                            bool triggers);
    OverlapCallback(const btCollisionObject* self, Accept accept, std::uint32_t mask, bool triggers)
        : self_(self), accept_(accept), mask_(mask), triggers_(triggers) {
        m_collisionFilterGroup = kAllBits;
        m_collisionFilterMask = kAllBits;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* other = static_cast<btCollisionObject*>(proxy->m_clientObject);
        auto* e = entryOf(other);
        if (!e || other == self_) return false;
        auto* mine = entryOf(self_);
        return accept_(mine ? *mine : dummy_, *e, mask_, triggers_);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper* w1, int, int) override {
        if (cp.getDistance() > 0.0f) return 0;
        const btCollisionObjectWrapper* other = w0->getCollisionObject() == self_ ? w1 : w0;
        // Compound children come wrapped with their index; the top wrapper has the entry.
        const btCollisionObject* obj = other->getCollisionObject();
        int index = other->m_index;
        if (auto* e = entryOf(obj)) {
            if (Collider* c = colliderAt(*e, e->colliders.size() > 1 ? index : 0)) found.insert(c);
        }
        return 0;
    }
    std::set<Collider*, ByWorldOrder> found;

private:
    const btCollisionObject* self_;
    Accept accept_;
    std::uint32_t mask_;
    bool triggers_;
    PhysicsEntry dummy_;
};

bool acceptQuery(const PhysicsEntry&, const PhysicsEntry& other, std::uint32_t mask,
                 bool triggers) {
    return passesQuery(other, mask, triggers);
}

bool acceptForTrigger(const PhysicsEntry& trigger, const PhysicsEntry& other, std::uint32_t, bool) {
    if (other.trigger || (trigger.isStatic && other.isStatic)) return false;
    if (trigger.body && trigger.body == other.body) return false;
    return Physics::layersCollide(trigger.layer, other.layer);
}

struct PairKey {
    Collider* a;
    Collider* b;
    bool operator<(const PairKey& o) const {
        return a != o.a ? a->worldOrder() < o.a->worldOrder() : b->worldOrder() < o.b->worldOrder();
    }
};

struct PairState {
    Ref<Collider> a, b;
    std::vector<ContactPoint> contacts;  // seen from a: normals point toward a
};

enum class EventKind { Enter, Stay, Exit, Trigger };

struct Event {
    EventKind kind;
    Ref<Collider> self;
    Ref<Collider> other;
    std::vector<ContactPoint> contacts;
};

std::vector<ContactPoint> flipped(std::vector<ContactPoint> points) {
    for (auto& p : points) p.normal = -p.normal;
    return points;
}

// Bullet's pools of contact manifolds and collision algorithms: a level touches a few hundred
// pairs at most (more come from the heap), so they start far below Bullet's 4,096 each, which
// cost every new world a millisecond to lay out.
btDefaultCollisionConstructionInfo poolSizes() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 512;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 512;
    return info;
}
}  // namespace

struct PhysicsWorld::Impl {
    Scene* scene;
    PhysicsWorld* owner;
    btDefaultCollisionConfiguration config{poolSizes()};
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    PairFilter filter;
    std::unique_ptr<btDiscreteDynamicsWorld> world;
    glm::vec3 gravity{0.0f, -9.81f, 0.0f};
    std::vector<std::unique_ptr<PhysicsEntry>> entries;
    std::vector<PhysicsEntry*> bodies;    // entries carrying a rigid body
    std::vector<PhysicsEntry*> triggers;  // trigger entries
    std::vector<PhysicsEntry*> dirty;     // statics whose transform changed (null: gone)
    // Colliders waiting to be built, each knowing its slot (null: taken out again).
    std::vector<Collider*> pendingColliders;
    std::vector<Rigidbody*> pendingBodies;
    long joined = 0;  // colliders that joined so far (Collider::worldOrder)
    // The objects holding a body in this world (how many each), so that a collider with none
    // above it needs no look through its objects' components for an attached body.
    std::unordered_map<const GameObject*, int> bodyHolders;
    int linkedBodies = 0;  // entries with a body in Bullet's world
    std::map<PairKey, PairState> pairs;
    // The pairs each touching collider is in, as of the last step (some may have ended since).
    std::unordered_map<const Collider*, std::vector<PairKey>> touching;
    std::vector<Event> queued;  // exits of removed colliders, sent after the next step
    unsigned layerTable = 0;
    std::vector<btTransform> before;  // the bodies' placements before this step

    Impl(Scene& s, PhysicsWorld& w) : scene(&s), owner(&w) {
        world =
            std::make_unique<btDiscreteDynamicsWorld>(&dispatcher, &broadphase, &solver, &config);
        world->setGravity(bt(gravity));
        world->setForceUpdateAllAabbs(false);
        broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
        layerTable = Physics::layerTableRevision();
    }

    // Anything still registered forgets this world (the scene normally removes them first).
    ~Impl() {
        closeUpEntries();
        for (auto& e : entries) {
            unlink(*e);
            unwatch(*e);
            for (Collider* c : e->colliders) {
                c->entry_ = nullptr;
                c->world_ = nullptr;
            }
            if (e->body) {
                e->body->entry_ = nullptr;
                e->body->world_ = nullptr;
            }
        }
        for (Collider* c : pendingColliders) {
            if (c) c->world_ = nullptr;
        }
        for (Rigidbody* b : pendingBodies) b->world_ = nullptr;
    }

    PhysicsWorld* self() { return owner; }

    // --- Bullet membership ------------------------------------------------------------
    void link(PhysicsEntry& e) {
        if (e.inWorld) return;
        if (auto* rb = btRigidBody::upcast(e.object.get()); rb && e.body) {
            world->addRigidBody(rb, kAllBits, kAllBits);
            ++linkedBodies;
            applyGravity(e);
        } else {
            world->addCollisionObject(e.object.get(), kAllBits, kAllBits);
        }
        e.inWorld = true;
    }

    void unlink(PhysicsEntry& e) {
        if (!e.inWorld) return;
        if (auto* rb = btRigidBody::upcast(e.object.get()); rb && e.body) {
            world->removeRigidBody(rb);
            --linkedBodies;
        } else {
            world->removeCollisionObject(e.object.get());
        }
        e.inWorld = false;
    }

    void applyGravity(PhysicsEntry& e) {
        if (auto* rb = btRigidBody::upcast(e.object.get())) {
            rb->setGravity(e.gravity && !e.kinematic ? bt(gravity) : btVector3(0, 0, 0));
        }
    }

    PhysicsEntry& newEntry(GameObject& owner) {
        auto e = std::make_unique<PhysicsEntry>();
        e->owner = &owner;
        e->index = entries.size();
        e->layer = owner.layer();
        e->revision = owner.revision();
        const Transform& t = owner.transform();
        e->pos = t.position();
        e->rot = t.rotation();
        e->scale = t.lossyScale();
        entries.push_back(std::move(e));
        return *entries.back();
    }

    void watch(PhysicsEntry& e) {
        e.dirtyList = &dirty;
        e.owner->transform().addWatcher(e);
    }

    void unwatch(PhysicsEntry& e) {
        if (!e.dirtyList) return;
        e.owner->transform().removeWatcher(e);
        e.dirtyList = nullptr;
        if (e.dirtySlot != PhysicsEntry::kNone) dirty[e.dirtySlot] = nullptr;
        e.dirtySlot = PhysicsEntry::kNone;
    }

    void queue(Collider& c) {
        if (c.pendingSlot_ >= 0) return;
        c.pendingSlot_ = static_cast<int>(pendingColliders.size());
        pendingColliders.push_back(&c);
    }

    void unqueue(Collider& c) {
        c.passedByQuery_ = false;
        if (c.pendingSlot_ < 0) return;
        pendingColliders[static_cast<size_t>(c.pendingSlot_)] = nullptr;
        c.pendingSlot_ = -1;
    }

    // While the scene closes, the entry's slot is only emptied (the list is closed up once at
    // the end) rather than filled with the last entry, which would touch one more each time.
    void destroyEntry(PhysicsEntry& e) {
        unlink(e);
        unwatch(e);
        takeFrom(bodies, e, &PhysicsEntry::bodySlot);
        takeFrom(triggers, e, &PhysicsEntry::triggerSlot);
        size_t i = e.index;
        if (filter.releasing) {
            entries[i].reset();
            return;
        }
        if (i + 1 != entries.size()) {
            std::swap(entries[i], entries.back());
            entries[i]->index = i;
        }
        entries.pop_back();
    }

    void closeUpEntries() {
        std::erase(entries, nullptr);
        for (size_t i = 0; i < entries.size(); ++i) entries[i]->index = i;
    }

    // --- building ---------------------------------------------------------------------
    void holdBody(const Rigidbody& b) { ++bodyHolders[&b.gameObject()]; }
    void releaseBody(const Rigidbody& b) {
        auto it = bodyHolders.find(&b.gameObject());
        if (it != bodyHolders.end() && --it->second == 0) bodyHolders.erase(it);
    }

    // The collider's attached body as far as this world is concerned: null when no object
    // above it holds a body here (an attached body outside the world builds a static too).
    Rigidbody* attachedBody(const Collider& c) const {
        for (const Transform* t = &c.transform(); t; t = t->parent()) {
            if (bodyHolders.count(&t->gameObject())) return c.attachedRigidbody();
        }
        return nullptr;
    }

    Rigidbody* owningBody(Collider& c) { return owningBody(c, attachedBody(c)); }
    Rigidbody* owningBody(const Collider& c, Rigidbody* attached) {
        if (c.isTrigger) return nullptr;
        return attached && attached->world_ == self() ? attached : nullptr;
    }

    btTransform staticPlacement(const PhysicsEntry& e, const Collider& c) const {
        glm::vec3 origin = e.pos + e.rot * (e.scale * centerOf(c));
        return btTransform(bt(e.rot), bt(origin));
    }

    // rb: the collider's attached body (Collider::attachedRigidbody), if any.
    void buildStatic(Collider& c, Rigidbody* rb) {
        PhysicsEntry& e = newEntry(c.gameObject());
        e.colliders.push_back(&c);
        e.trigger = c.isTrigger;
        e.isStatic = !(rb && rb->world_);
        e.shape = makeShape(c, e.scale);
        e.object = std::make_unique<btCollisionObject>();
        e.object->setCollisionShape(e.shape.get());
        e.object->setWorldTransform(staticPlacement(e, c));
        e.object->setUserPointer(&e);
        int flags = btCollisionObject::CF_STATIC_OBJECT;
        if (e.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        e.object->setCollisionFlags(flags);
        c.entry_ = &e;
        c.childIndex_ = 0;
        link(e);
        // Statics stay out of the per-step bounds update; a move refreshes them itself.
        e.object->setActivationState(ISLAND_SLEEPING);
        watch(e);
        if (e.trigger) addTo(triggers, e, &PhysicsEntry::triggerSlot);
    }

    void buildBody(Rigidbody& b) {
        PhysicsEntry& e = newEntry(b.gameObject());
        e.body = &b;
        e.isStatic = false;
        e.shape = std::make_unique<btCompoundShape>();
        btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, e.shape.get());
        auto rb = std::make_unique<btRigidBody>(info);
        rb->setWorldTransform(btTransform(bt(e.rot), bt(e.pos)));
        rb->setUserPointer(&e);
        rb->setFlags(rb->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        rb->setActivationState(DISABLE_DEACTIVATION);
        rb->setLinearVelocity(bt(b.velocity_));
        rb->setAngularVelocity(bt(b.angularVelocity_));
        e.object = std::move(rb);
        b.entry_ = &e;
        addTo(bodies, e, &PhysicsEntry::bodySlot);
    }

    // Rebuilds a body's compound from its collider list and re-applies its settings.
    void rebuildBody(PhysicsEntry& e) {
        unlink(e);
        auto* compound = static_cast<btCompoundShape*>(e.shape.get());
        while (compound->getNumChildShapes() > 0) compound->removeChildShapeByIndex(0);
        e.childShapes.clear();
        const Transform& bt0 = e.owner->transform();
        glm::quat invRot = glm::inverse(bt0.rotation());
        glm::vec3 bodyPos = bt0.position();
        for (size_t i = 0; i < e.colliders.size(); ++i) {
            Collider& c = *e.colliders[i];
            const Transform& t = c.transform();
            glm::vec3 scale = t.lossyScale();
            glm::vec3 world = t.position() + t.rotation() * (scale * centerOf(c));
            btTransform local(bt(invRot * t.rotation()), bt(invRot * (world - bodyPos)));
            e.childShapes.push_back(makeShape(c, scale));
            compound->addChildShape(local, e.childShapes.back().get());
            c.entry_ = &e;
            c.childIndex_ = static_cast<int>(i);
        }
        auto* rb = static_cast<btRigidBody*>(e.object.get());
        btTransform objectXf = rb->getWorldTransform() * e.offset.inverse();
        if (e.childShapes.size() == 1) {
            e.offset = compound->getChildTransform(0);
            rb->setCollisionShape(e.childShapes.front().get());
        } else {
            e.offset = btTransform::getIdentity();
            rb->setCollisionShape(compound);
        }
        rb->setWorldTransform(objectXf * e.offset);
        rb->setInterpolationWorldTransform(objectXf * e.offset);
        e.mass = -1.0f;  // forces the settings below
        applySettings(e);
        if (!e.colliders.empty()) link(e);
    }

    void applySettings(PhysicsEntry& e) {
        Rigidbody& b = *e.body;
        float mass = b.mass > 0.0f ? b.mass : 1.0f;
        glm::bvec3 locks(b.freezeRotation || b.freezeRotationX,
                         b.freezeRotation || b.freezeRotationY,
                         b.freezeRotation || b.freezeRotationZ);
        if (mass == e.mass && b.useGravity == e.gravity && b.isKinematic == e.kinematic &&
            locks == e.locks) {
            return;
        }
        bool wasIn = e.inWorld;
        unlink(e);
        e.mass = mass;
        e.gravity = b.useGravity;
        e.kinematic = b.isKinematic;
        e.locks = locks;
        auto* rb = static_cast<btRigidBody*>(e.object.get());
        int flags = rb->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
        if (e.kinematic) {
            rb->setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
            rb->setMassProps(0.0f, btVector3(0, 0, 0));
        } else {
            rb->setCollisionFlags(flags);
            btVector3 inertia(1, 1, 1);
            btCollisionShape* shape = rb->getCollisionShape();
            if (!e.colliders.empty()) shape->calculateLocalInertia(mass, inertia);
            rb->setMassProps(mass, inertia);
            btVector3 lo, hi;
            shape->getAabb(btTransform::getIdentity(), lo, hi);
            btVector3 ext = (hi - lo) * 0.5f;
            float smallest = std::min({ext.x(), ext.y(), ext.z()});
            rb->setCcdMotionThreshold(smallest * 0.5f);
            rb->setCcdSweptSphereRadius(smallest * 0.4f);
        }
        rb->setAngularFactor(
            btVector3(locks.x ? 0.0f : 1.0f, locks.y ? 0.0f : 1.0f, locks.z ? 0.0f : 1.0f));
        if (locks.x && locks.y && locks.z) rb->setAngularVelocity(btVector3(0, 0, 0));
        rb->updateInertiaTensor();
        rb->setActivationState(DISABLE_DEACTIVATION);
        if (wasIn || !e.colliders.empty()) link(e);
        applyGravity(e);
    }

    // Takes a collider out of whatever entry carries it (the entry stays for a body).
    void detach(Collider& c) {
        PhysicsEntry* e = c.entry_;
        c.entry_ = nullptr;
        if (!e) return;
        if (!e->body) {
            destroyEntry(*e);
            return;
        }
        auto& list = e->colliders;
        list.erase(std::remove(list.begin(), list.end(), &c), list.end());
        rebuildBody(*e);
    }

    // Builds what waits, but for lone colliders on objects already marked for destruction (a
    // maze's carved walls, made and removed in the frame that sets it up): they go at the end
    // of this frame, before any other step. A query still finds them: it builds those in its
    // way (buildInWay), and the step after it those it passed by, as if it had built them.
    void flushPending(bool forStep = false) {
        if (pendingBodies.empty() && pendingColliders.empty()) return;
        std::vector<Rigidbody*> bodies;
        bodies.swap(pendingBodies);
        std::vector<PhysicsEntry*> touched;
        for (Rigidbody* b : bodies) {
            buildBody(*b);
            touched.push_back(b->entry_);
            for (Collider* c : b->gameObject().getComponentsInChildren<Collider>()) {
                if (c->world_ != self() || owningBody(*c) != b) continue;
                unqueue(*c);
                detach(*c);
                b->entry_->colliders.push_back(c);
            }
        }
        std::vector<Collider*> colliders;
        colliders.swap(pendingColliders);
        for (Collider* c : colliders) {
            if (c) c->pendingSlot_ = -1;
        }
        const bool quiet = staticsPairWithNothing();
        broadphase.m_deferedcollide = quiet;
        for (Collider* c : colliders) {
            if (!c || c->entry_) continue;
            Rigidbody* attached = attachedBody(*c);
            Rigidbody* b = owningBody(*c, attached);
            if (!b && c->gameObject().isDestroyMarked() && !(forStep && c->passedByQuery_)) {
                queue(*c);
                continue;
            }
            c->passedByQuery_ = false;
            if (b && b->entry_) {
                b->entry_->colliders.push_back(c);
                touched.push_back(b->entry_);
            } else {
                buildStatic(*c, attached);
            }
        }
        broadphase.m_deferedcollide = false;
        std::sort(touched.begin(), touched.end());
        touched.erase(std::unique(touched.begin(), touched.end()), touched.end());
        for (PhysicsEntry* e : touched) rebuildBody(*e);
    }

    // Statics going in while no body is in the world can pair with nothing (the filter turns
    // every pair of statics down), so the broadphase need not look for each one's overlaps as
    // it goes in (deferred collision: the step's broadphase pass never runs it, since the flag
    // is off again by then). Bullet also counts the overlaps it finds, to size its next
    // cleanup of stale pairs: that looks at every pair while the count is at least the number
    // of pairs, which holds after the statics if it held before them, so the cleanup, and with
    // it every later step, is the same as with the overlaps looked for.
    bool staticsPairWithNothing() const {
        return linkedBodies == 0 &&
               broadphase.m_newpairs >=
                   broadphase.getOverlappingPairCache()->getNumOverlappingPairs();
    }

    // After a flush only colliders marked for destruction wait: a query builds those that may
    // be in its way (box) and notes the others as passed by.
    void buildInWay(const QueryBox& box) {
        for (Collider*& waiting : pendingColliders) {
            if (!waiting) continue;
            Collider& c = *waiting;
            if (!mayMeet(c, box)) {
                c.passedByQuery_ = true;
                continue;
            }
            waiting = nullptr;
            c.pendingSlot_ = -1;
            c.passedByQuery_ = false;
            buildStatic(c, attachedBody(c));
        }
    }

    void prepareQuery(const QueryBox& box) {
        flushPending();
        buildInWay(box);
    }

    // What a body's swept move (sweepMove) may reach: its shape's bounds where it starts,
    // grown by the move, the step lift up and down and the sweeps' back-off.
    QueryBox sweepBox(const PhysicsEntry& e, const btTransform& from, const glm::vec3& move) const {
        btVector3 lo, hi;
        e.shape->getAabb(from, lo, hi);
        float reach = glm::length(move) + 2.0f * kStepLift + kSweepBackOff;
        return QueryBox::around(gl(lo), gl(hi), reach);
    }

    // --- removal ------------------------------------------------------------------------
    // Ends the pairs and trigger stays of a collider that leaves the world; survivors of a
    // touching pair get their exit after the next step.
    void forget(Collider& c) {
        if (filter.releasing) return;  // every pair and trigger stay already ended
        if (auto it = touching.find(&c); it != touching.end()) {
            for (const PairKey& key : it->second) {
                auto pair = pairs.find(key);
                if (pair == pairs.end()) continue;
                Ref<Collider> survivor = key.a == &c ? pair->second.b : pair->second.a;
                queued.push_back({EventKind::Exit, survivor, Ref<Collider>(), {}});
                pairs.erase(pair);
            }
            touching.erase(it);
        }
        forgetInTriggers(c);
    }

    void forgetInTriggers(Collider& c) {
        for (PhysicsEntry* e : triggers) e->inside.erase(&c);
        for (Event& ev : queued) {
            if (ev.other.get() == &c) ev.other.reset();
        }
    }

    // --- the step -----------------------------------------------------------------------
    void refilter(PhysicsEntry& e) {
        if (!e.inWorld) return;
        unlink(e);
        link(e);
        if (e.isStatic) e.object->setActivationState(ISLAND_SLEEPING);
    }

    // A static whose transform was touched: follows its world placement if it changed.
    void syncStatic(PhysicsEntry& e) {
        const Transform& t = e.owner->transform();
        glm::vec3 pos = t.position();
        glm::quat rot = t.rotation();
        glm::vec3 scale = t.lossyScale();
        if (pos == e.pos && rot == e.rot && scale == e.scale) return;
        e.pos = pos;
        e.rot = rot;
        Collider& c = *e.colliders.front();
        if (differs(scale, e.scale)) {
            e.scale = scale;
            e.shape = makeShape(c, scale);
            e.object->setCollisionShape(e.shape.get());
        }
        e.object->setWorldTransform(staticPlacement(e, c));
        if (e.inWorld) world->updateSingleAabb(e.object.get());
    }

    // Sweeps the body's shapes along move, sliding along what they run into; from and the
    // result are the object's frame (not the shape's).
    glm::vec3 slide(const PhysicsEntry& e, const btTransform& from, glm::vec3 move) {
        auto* compound = static_cast<btCompoundShape*>(e.shape.get());
        btTransform at = from;
        for (int iter = 0; iter < kSlideIterations; ++iter) {
            float len = glm::length(move);
            if (len < 1e-6f) break;
            // Start a little behind, so a surface already touched is still found.
            glm::vec3 dir = move / len;
            const float back = kSweepBackOff;
            float best = 1.0f;
            glm::vec3 normal(0.0f);
            for (int i = 0; i < compound->getNumChildShapes(); ++i) {
                auto* convex = dynamic_cast<btConvexShape*>(compound->getChildShape(i));
                if (!convex) continue;
                btTransform a = at * compound->getChildTransform(i);
                btTransform b = a;
                a.setOrigin(a.getOrigin() - bt(dir * back));
                b.setOrigin(b.getOrigin() + bt(move));
                SweepCallback cb(e, move);
                world->convexSweepTest(convex, a, b, cb, 0.0f);
                if (cb.hasHit() && cb.m_closestHitFraction < best) {
                    best = cb.m_closestHitFraction;
                    normal = glm::normalize(gl(cb.m_hitNormalWorld));
                }
            }
            if (best >= 1.0f) {
                at.setOrigin(at.getOrigin() + bt(move));
                break;
            }
            float travel = std::clamp(best * (len + back) - back - kSkin, 0.0f, len);
            at.setOrigin(at.getOrigin() + bt(dir * travel));
            glm::vec3 rest = move - dir * travel;
            move = rest - normal * glm::dot(rest, normal);
        }
        return gl(at.getOrigin());
    }

    // Carries a move of a body's position by game code out as a swept move, so walls block it
    // at any speed. Moves across are made lifted by a small step and set down again after,
    // so the seams between floor tiles (and steps this low) do not catch the body.
    glm::vec3 sweepMove(const PhysicsEntry& e, const btTransform& from, const glm::vec3& move) {
        if (glm::length(glm::vec2(move.x, move.z)) < 1e-6f) return slide(e, from, move);
        btTransform at = from;
        float startY = at.getOrigin().y();
        at.setOrigin(bt(slide(e, at, {0.0f, kStepLift, 0.0f})));
        float lifted = at.getOrigin().y() - startY;
        at.setOrigin(bt(slide(e, at, move)));
        return slide(e, at, {0.0f, -lifted, 0.0f});
    }

    void syncBody(PhysicsEntry& e, float dt) {
        applySettings(e);
        auto* rb = static_cast<btRigidBody*>(e.object.get());
        const Transform& t = e.owner->transform();
        glm::vec3 pos = t.position();
        glm::quat rot = t.rotation();
        btTransform xf = rb->getWorldTransform() * e.offset.inverse();  // the object's frame
        if (e.kinematic) {
            rb->setLinearVelocity(bt((pos - e.pos) / dt));
            xf = btTransform(bt(rot), bt(pos));
        } else {
            bool turned = differs(rot, e.rot), moved = differs(pos, e.pos);
            if (!turned && !moved) {
                // Untouched, the body keeps its placement as it is (not as rounded through
                // its object's frame and back), so a body at rest stays exactly where it is.
                e.pos = pos;
                e.rot = rot;
                return;
            }
            if (turned) xf.setRotation(bt(rot));
            if (moved) {
                glm::vec3 move = pos - e.pos;
                bool teleport = glm::length(move) > kTeleportDistance || !e.inWorld;
                xf.setOrigin(teleport ? bt(pos) : bt(sweepMove(e, xf, move)));
            }
        }
        e.pos = pos;
        e.rot = rot;
        rb->setWorldTransform(xf * e.offset);
        rb->setInterpolationWorldTransform(xf * e.offset);
    }

    // Which bodies touch something after the step.
    void noteTouches(const std::vector<PhysicsEntry*>& moved) {
        for (PhysicsEntry* e : moved) e->touches = false;
        int count = dispatcher.getNumManifolds();
        for (int i = 0; i < count; ++i) {
            btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
            bool touch = false;
            for (int j = 0; j < m->getNumContacts() && !touch; ++j) {
                touch = m->getContactPoint(j).getDistance() <= kTouchDistance;
            }
            if (!touch) continue;
            for (const btCollisionObject* o : {m->getBody0(), m->getBody1()}) {
                if (PhysicsEntry* e = entryOf(o); e && e->body) e->touches = true;
            }
        }
    }

    // A dynamic body that touches something and that the step left (nearly) where it was,
    // slower than kRestSpeed and kRestSpin, is put back exactly where it stood before the
    // step, at rest.
    void holdAtRest(PhysicsEntry& e, const btTransform& was, float dt) {
        if (e.kinematic || !e.inWorld || !e.touches || dt <= 0.0f) return;
        auto* rb = static_cast<btRigidBody*>(e.object.get());
        const btTransform& now = rb->getWorldTransform();
        if (rb->getLinearVelocity().length() >= kRestSpeed ||
            rb->getAngularVelocity().length() >= kRestSpin ||
            (now.getOrigin() - was.getOrigin()).length() >= kRestSpeed * dt ||
            now.getRotation().angleShortestPath(was.getRotation()) >= kRestSpin * dt) {
            return;
        }
        rb->setWorldTransform(was);
        rb->setInterpolationWorldTransform(was);
        rb->setLinearVelocity(btVector3(0, 0, 0));
        rb->setAngularVelocity(btVector3(0, 0, 0));
        rb->setInterpolationLinearVelocity(btVector3(0, 0, 0));
        rb->setInterpolationAngularVelocity(btVector3(0, 0, 0));
        world->updateSingleAabb(rb);
    }

    void writeBack(PhysicsEntry& e) {
        if (e.kinematic || !e.inWorld) return;
        btTransform xf = e.object->getWorldTransform() * e.offset.inverse();
        Transform& t = e.owner->transform();
        t.setPosition(gl(xf.getOrigin()));
        t.setRotation(gl(xf.getRotation()));
        e.pos = t.position();
        e.rot = t.rotation();
    }

    // The bodies and the statics touched since the last step, in the order of the entries.
    std::vector<PhysicsEntry*> takeWork(bool everything) {
        std::vector<PhysicsEntry*> work;
        if (everything) {
            for (auto& e : entries) work.push_back(e.get());
        } else {
            work.reserve(bodies.size() + dirty.size());
            work.insert(work.end(), bodies.begin(), bodies.end());
            for (PhysicsEntry* e : dirty) {
                if (e) work.push_back(e);
            }
        }
        for (PhysicsEntry* e : dirty) {
            if (e) e->dirtySlot = PhysicsEntry::kNone;
        }
        dirty.clear();
        std::sort(work.begin(), work.end(), byIndex);
        return work;
    }

    void step(float dt) {
        flushPending(true);
        bool tableChanged = layerTable != Physics::layerTableRevision();
        layerTable = Physics::layerTableRevision();
        for (PhysicsEntry* ep : takeWork(tableChanged)) {
            PhysicsEntry& e = *ep;
            if (tableChanged || e.revision != e.owner->revision()) {
                e.revision = e.owner->revision();
                e.layer = e.owner->layer();
                refilter(e);
            }
            if (e.body) {
                syncBody(e, dt);
            } else {
                syncStatic(e);
            }
        }
        std::vector<PhysicsEntry*> moved = bodies;
        std::sort(moved.begin(), moved.end(), byIndex);
        before.clear();
        for (PhysicsEntry* e : moved) before.push_back(e->object->getWorldTransform());
        world->stepSimulation(dt, 0, dt);
        noteTouches(moved);
        for (size_t i = 0; i < moved.size(); ++i) {
            holdAtRest(*moved[i], before[i], dt);
            writeBack(*moved[i]);
        }
        std::vector<Event> events;
        events.swap(queued);
        collectContacts(events);
        collectTriggers(events);
        dispatch(events);
    }

    void collectContacts(std::vector<Event>& events) {
        std::map<PairKey, PairState> now;
        int count = dispatcher.getNumManifolds();
        for (int i = 0; i < count; ++i) {
            btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
            if (m->getNumContacts() == 0) continue;
            PhysicsEntry* a = entryOf(m->getBody0());
            PhysicsEntry* b = entryOf(m->getBody1());
            if (!a || !b || a->trigger || b->trigger) continue;
            for (int j = 0; j < m->getNumContacts(); ++j) {
                const btManifoldPoint& pt = m->getContactPoint(j);
                if (pt.getDistance() > kTouchDistance) continue;
                Collider* ca = colliderAt(*a, pt.m_index0);
                Collider* cb = colliderAt(*b, pt.m_index1);
                if (!ca || !cb) continue;
                ContactPoint cp;
                cp.point = gl((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f);
                cp.normal = gl(pt.m_normalWorldOnB);  // from b toward a
                cp.separation = pt.getDistance();
                if (cb->worldOrder() < ca->worldOrder()) {
                    std::swap(ca, cb);
                    cp.normal = -cp.normal;
                }
                PairState& s = now[PairKey{ca, cb}];
                if (!s.a) {
                    s.a = Ref<Collider>(ca);
                    s.b = Ref<Collider>(cb);
                }
                s.contacts.push_back(cp);
            }
        }
        for (auto& [key, s] : now) {
            EventKind kind = pairs.count(key) ? EventKind::Stay : EventKind::Enter;
            events.push_back({kind, s.a, s.b, s.contacts});
            events.push_back({kind, s.b, s.a, flipped(s.contacts)});
        }
        for (auto& [key, s] : pairs) {
            if (now.count(key)) continue;
            events.push_back({EventKind::Exit, s.a, s.b, {}});
            events.push_back({EventKind::Exit, s.b, s.a, {}});
        }
        pairs.swap(now);
        touching.clear();
        for (const auto& [key, state] : pairs) {
            touching[key.a].push_back(key);
            touching[key.b].push_back(key);
        }
    }

    void collectTriggers(std::vector<Event>& events) {
        std::vector<PhysicsEntry*> list = triggers;
        std::sort(list.begin(), list.end(), byIndex);
        for (PhysicsEntry* ep : list) {
            PhysicsEntry& e = *ep;
            if (!e.inWorld) continue;
            OverlapCallback cb(e.object.get(), acceptForTrigger, 0, false);
            world->contactTest(e.object.get(), cb);
            Collider* trigger = e.colliders.front();
            for (Collider* other : cb.found) {
                if (e.inside.count(other)) continue;
                events.push_back(
                    {EventKind::Trigger, Ref<Collider>(trigger), Ref<Collider>(other), {}});
                events.push_back(
                    {EventKind::Trigger, Ref<Collider>(other), Ref<Collider>(trigger), {}});
            }
            e.inside.swap(cb.found);
        }
    }

    static void deliver(GameObject& o, const Event& ev, const Collision& col, Collider* other) {
        if (!o.activeInHierarchy()) return;
        const auto& list = o.components();
        for (size_t i = 0; i < list.size(); ++i) {
            Component& c = *list[i];
            if (!c.enabled()) continue;
            switch (ev.kind) {
                case EventKind::Enter:
                    c.onCollisionEnter(col);
                    break;
                case EventKind::Stay:
                    c.onCollisionStay(col);
                    break;
                case EventKind::Exit:
                    c.onCollisionExit(col);
                    break;
                case EventKind::Trigger:
                    c.onTriggerEnter(*other);
                    break;
            }
        }
    }

    void dispatch(const std::vector<Event>& events) {
        for (const Event& ev : events) {
            Collider* self = ev.self.get();
            Collider* other = ev.other.get();
            if (!self || (ev.kind == EventKind::Trigger && !other)) continue;
            Collision col;
            col.collider = other;
            col.gameObject = other ? &other->gameObject() : nullptr;
            col.contacts = ev.contacts;
            GameObject& own = self->gameObject();
            deliver(own, ev, col, other);
            // The callbacks may have disabled the collider; re-read its body afterwards.
            if (!ev.self.get()) continue;
            if (Rigidbody* rb = self->attachedRigidbody(); rb && &rb->gameObject() != &own) {
                deliver(rb->gameObject(), ev, col, other);
            }
        }
    }
};

PhysicsWorld::PhysicsWorld(Scene& scene) : impl_(std::make_unique<Impl>(scene, *this)) {}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::physicsStep(float dt) {
    impl_->step(dt);
}

void PhysicsWorld::releasingAll(bool started) {
    impl_->filter.releasing = started;
    if (!started) {
        impl_->closeUpEntries();
        return;
    }
    struct DropAll : btOverlapCallback {
        bool processOverlap(btBroadphasePair&) override { return true; }
    } dropAll;
    impl_->broadphase.getOverlappingPairCache()->processAllOverlappingPairs(&dropAll,
                                                                            &impl_->dispatcher);
    // No step comes after: the contacts, trigger stays and exits still to send end here at
    // once, instead of each removed collider looking for its own among all of them.
    impl_->pairs.clear();
    impl_->touching.clear();
    impl_->queued.clear();
    for (PhysicsEntry* e : impl_->triggers) e->inside.clear();
}

void PhysicsWorld::addCollider(Collider& c) {
    if (c.world_) return;
    c.world_ = this;
    c.worldOrder_ = ++impl_->joined;
    impl_->queue(c);
}

void PhysicsWorld::removeCollider(Collider& c) {
    if (c.world_ != this) return;
    impl_->unqueue(c);
    impl_->detach(c);
    impl_->forget(c);
    c.world_ = nullptr;
}

void PhysicsWorld::addBody(Rigidbody& b) {
    if (b.world_) return;
    b.world_ = this;
    impl_->holdBody(b);
    impl_->pendingBodies.push_back(&b);
    // Colliders already built as statics under it join it at the next flush.
    for (Collider* c : b.gameObject().getComponentsInChildren<Collider>()) {
        if (c->world_ == this && c->entry_ && !c->entry_->body) {
            impl_->detach(*c);
            impl_->queue(*c);
        }
    }
}

void PhysicsWorld::removeBody(Rigidbody& b) {
    if (b.world_ != this) return;
    impl_->releaseBody(b);
    auto& pending = impl_->pendingBodies;
    pending.erase(std::remove(pending.begin(), pending.end(), &b), pending.end());
    if (PhysicsEntry* e = b.entry_) {
        if (auto* rb = btRigidBody::upcast(e->object.get())) {
            b.velocity_ = gl(rb->getLinearVelocity());
            b.angularVelocity_ = gl(rb->getAngularVelocity());
        }
        // Its colliders become static, or join a body further up, at the next flush.
        for (Collider* c : e->colliders) {
            c->entry_ = nullptr;
            impl_->queue(*c);
        }
        e->colliders.clear();
        impl_->destroyEntry(*e);
    }
    b.entry_ = nullptr;
    b.world_ = nullptr;
}

glm::vec3 PhysicsWorld::bodyVelocity(const Rigidbody& b) const {
    if (b.entry_) return gl(static_cast<btRigidBody*>(b.entry_->object.get())->getLinearVelocity());
    return b.velocity_;
}

void PhysicsWorld::setBodyVelocity(Rigidbody& b, const glm::vec3& v) {
    if (b.entry_) static_cast<btRigidBody*>(b.entry_->object.get())->setLinearVelocity(bt(v));
}

glm::vec3 PhysicsWorld::moveBody(Rigidbody& b, const glm::vec3& target) {
    impl_->flushPending();
    Transform& t = b.gameObject().transform();
    PhysicsEntry* e = b.entry_;
    if (!e || !e->inWorld || e->kinematic) {
        impl_->buildInWay({});
        t.setPosition(target);  // the next step carries it out
        return target;
    }
    auto* rb = static_cast<btRigidBody*>(e->object.get());
    btTransform xf = rb->getWorldTransform() * e->offset.inverse();  // the object's frame
    xf.setRotation(bt(t.rotation()));
    glm::vec3 move = target - gl(xf.getOrigin());
    if (glm::length(move) > kTeleportDistance) {
        impl_->buildInWay({});
        t.setPosition(target);
        return target;
    }
    impl_->buildInWay(impl_->sweepBox(*e, xf, move));
    glm::vec3 reached = impl_->sweepMove(*e, xf, move);
    xf.setOrigin(bt(reached));
    rb->setWorldTransform(xf * e->offset);
    rb->setInterpolationWorldTransform(xf * e->offset);
    impl_->world->updateSingleAabb(rb);
    t.setPosition(reached);
    e->pos = t.position();
    e->rot = t.rotation();
    return reached;
}

glm::vec3 PhysicsWorld::bodyAngularVelocity(const Rigidbody& b) const {
    if (b.entry_)
        return gl(static_cast<btRigidBody*>(b.entry_->object.get())->getAngularVelocity());
    return b.angularVelocity_;
}

void PhysicsWorld::setBodyAngularVelocity(Rigidbody& b, const glm::vec3& w) {
    if (b.entry_) static_cast<btRigidBody*>(b.entry_->object.get())->setAngularVelocity(bt(w));
}

glm::vec3 PhysicsWorld::gravity() const {
    return impl_->gravity;
}

void PhysicsWorld::setGravity(const glm::vec3& g) {
    impl_->gravity = g;
    impl_->world->setGravity(bt(g));
    for (auto& e : impl_->entries) {
        if (e) impl_->applyGravity(*e);
    }
}

int PhysicsWorld::colliderCount() const {
    int n = 0;
    for (auto& e : impl_->entries) {
        if (e) n += static_cast<int>(e->colliders.size());
    }
    return n;
}

bool PhysicsWorld::raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                           RaycastHit& hit, std::uint32_t layerMask, bool hitTriggers) {
    float len = glm::length(direction);
    if (len < 1e-8f || !(maxDistance > 0.0f)) {
        impl_->prepareQuery({});
        return false;
    }
    maxDistance = std::min(maxDistance, 1e6f);
    glm::vec3 to = origin + direction / len * maxDistance;
    impl_->prepareQuery(QueryBox::around(origin, to, 0.0f));
    RayCallback cb(bt(origin), bt(to), layerMask, hitTriggers);
    impl_->world->rayTest(bt(origin), bt(to), cb);
    if (!cb.hasHit()) return false;
    return queryHit(cb.m_collisionObject, cb.childIndex, cb.m_hitPointWorld, cb.m_hitNormalWorld,
                    cb.m_closestHitFraction * maxDistance, hit);
}

bool PhysicsWorld::sphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction,
                              float maxDistance, RaycastHit& hit, std::uint32_t layerMask,
                              bool hitTriggers) {
    float len = glm::length(direction);
    if (len < 1e-8f || !(maxDistance > 0.0f) || !(radius > 0.0f)) {
        impl_->prepareQuery({});
        return false;
    }
    maxDistance = std::min(maxDistance, 1e6f);
    glm::vec3 to = origin + direction / len * maxDistance;
    impl_->prepareQuery(QueryBox::around(origin, to, radius));
    btSphereShape shape(radius);
    const btTransform a(btQuaternion::getIdentity(), bt(origin));
    const btTransform b(btQuaternion::getIdentity(), bt(to));
    SphereCastCallback cb(a.getOrigin(), b.getOrigin(), layerMask, hitTriggers);
    impl_->world->convexSweepTest(&shape, a, b, cb, 0.0f);
    if (!cb.hasHit()) return false;
    return queryHit(cb.m_hitCollisionObject, cb.childIndex, cb.m_hitPointWorld, cb.m_hitNormalWorld,
                    cb.m_closestHitFraction * maxDistance, hit);
}

std::vector<Collider*> PhysicsWorld::overlapSphere(const glm::vec3& center, float radius,
                                                   std::uint32_t layerMask, bool hitTriggers) {
    impl_->prepareQuery(QueryBox::around(center, center, std::max(radius, 0.001f)));
    btSphereShape shape(std::max(radius, 0.001f));
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), bt(center)));
    OverlapCallback cb(&probe, acceptQuery, layerMask, hitTriggers);
    impl_->world->contactTest(&probe, cb);
    std::vector<Collider*> out(cb.found.begin(), cb.found.end());
    // Creation order, not address order, so results repeat from run to run.
    std::sort(out.begin(), out.end(), [](Collider* a, Collider* b) {
        return a->gameObject().serial() < b->gameObject().serial();
    });
    return out;
}
