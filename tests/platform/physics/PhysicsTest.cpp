#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "tests/support/TestWorld.h"

namespace {
// Counts what the physics world tells an object.
struct Recorder : Component {
    int enters = 0, stays = 0, exits = 0, triggers = 0;
    std::vector<Collision> enterLog;
    std::vector<Collision> stayLog;
    std::vector<Collider*> exitLog;
    std::vector<Collider*> triggerLog;
    std::function<void(const Collision&)> onEnter;

    void onCollisionEnter(const Collision& c) override {
        ++enters;
        enterLog.push_back(c);
        if (onEnter) onEnter(c);
    }
    void onCollisionStay(const Collision& c) override {
        ++stays;
        stayLog.push_back(c);
    }
    void onCollisionExit(const Collision& c) override {
        ++exits;
        exitLog.push_back(c.collider);
    }
    void onTriggerEnter(Collider& other) override {
        ++triggers;
        triggerLog.push_back(&other);
    }
};

// Moves its object by setting the position every frame, as the characters do, and notes
// where the physics step left it (before this frame's move).
struct Mover : Component {
    glm::vec3 velocity{0.0f};
    glm::vec3 furthest{-1e9f};
    void update() override {
        furthest = glm::max(furthest, transform().position());
        transform().setPosition(transform().position() + velocity * Time::deltaTime());
    }
};

GameObject& staticBox(Scene& s, const char* name, glm::vec3 at, glm::vec3 size, int layer = 0) {
    GameObject& o = s.createObject(name);
    o.setLayer(layer);
    o.transform().setPosition(at);
    o.addComponent<BoxCollider>().size = size;
    return o;
}

GameObject& floorAt(Scene& s, int layer = 0) {
    return staticBox(s, "Floor", {0, -0.05f, 0}, {40, 0.1f, 40}, layer);
}

// An upright character-like capsule, 1.6 high, feet at its origin.
GameObject& capsuleBody(Scene& s, glm::vec3 at, int layer = 0) {
    GameObject& o = s.createObject("Body");
    o.setLayer(layer);
    o.transform().setPosition(at);
    auto& c = o.addComponent<CapsuleCollider>();
    c.radius = 0.3f;
    c.height = 1.6f;
    c.center = {0, 0.8f, 0};
    o.addComponent<Rigidbody>().freezeRotation = true;
    return o;
}

class PhysicsTest : public ::testing::Test {
protected:
    void TearDown() override { Physics::resetLayerCollisions(); }
};
}  // namespace

TEST_F(PhysicsTest, BodyComesToRestOnTheFloor) {
    GameObject* body = nullptr;
    TestWorld w([&](Scene& s) {
        floorAt(s);
        body = &s.createObject("Crate");
        body->transform().setPosition({0, 2, 0});
        body->addComponent<BoxCollider>().size = glm::vec3(0.5f);
        body->addComponent<Rigidbody>().mass = 5.0f;
    });
    w.frames(150);
    EXPECT_NEAR(body->transform().position().y, 0.25f, 0.03f);
    EXPECT_LT(glm::length(body->getComponent<Rigidbody>()->velocity()), 0.05f);
}

// A body standing on the floor comes to rest exactly: the solver's rounding would have it
// creep sideways, ever faster, so nothing placed from it (a follow camera, the lights a
// character carries) would ever hold still. Rest does not stick: a push still moves it.
TEST_F(PhysicsTest, BodyStandingOnTheFloorHoldsItsPlaceExactlyUntilPushed) {
    struct Case {
        const char* name;
        glm::vec3 at;
        glm::vec3 euler;
        bool capsule;
    };
    for (const Case& c : {Case{"capsule at the origin", {0, 0.05f, 0}, {0, 90, 0}, true},
                          Case{"capsule elsewhere", {3.3f, 0.01f, -7.1f}, {0, 37, 0}, true},
                          Case{"free crate", {1.0f, 0.3f, 2.0f}, {0, 20, 0}, false}}) {
        SCOPED_TRACE(c.name);
        GameObject* body = nullptr;
        TestWorld w([&](Scene& s) {
            floorAt(s);
            if (c.capsule) {
                body = &capsuleBody(s, c.at);
            } else {
                body = &s.createObject("Crate");
                body->transform().setPosition(c.at);
                body->addComponent<BoxCollider>().size = glm::vec3(0.5f);
                body->addComponent<Rigidbody>().mass = 5.0f;
            }
            body->transform().setEulerAngles(c.euler);
        });
        Transform& t = body->transform();
        auto* rb = body->getComponent<Rigidbody>();
        w.frames(60);
        const glm::vec3 p = t.position();
        const glm::quat q = t.rotation();
        w.frames(300);
        EXPECT_EQ(t.position(), p);
        EXPECT_EQ(t.rotation(), q);
        EXPECT_EQ(rb->velocity(), glm::vec3(0.0f));
        rb->setVelocity({1.0f, 0.0f, 0.0f});
        w.frames(10);
        EXPECT_GT(t.position().x, p.x + 0.05f);
    }
}

TEST_F(PhysicsTest, WallStopsABodyMovedByPositionAtEverySpeed) {
    // A wall 0.1 thick whose near face is at x = 2; the capsule's radius is 0.3.
    const float nearFace = 1.95f;
    for (float speed : {2.0f, 5.0f, 10.0f}) {
        SCOPED_TRACE(speed);
        GameObject* body = nullptr;
        TestWorld w([&](Scene& s) {
            floorAt(s);
            staticBox(s, "Wall", {2.0f, 0.75f, 0}, {0.1f, 1.5f, 4.0f});
            body = &capsuleBody(s, {0, 0.01f, 0});
            body->addComponent<Mover>().velocity = {speed, 0, 0};
        });
        w.frames(150);
        float furthest = body->getComponent<Mover>()->furthest.x;
        EXPECT_LT(furthest, nearFace - 0.25f);         // never into the wall
        EXPECT_GT(furthest, nearFace - 0.3f - 0.05f);  // but right up against it
        EXPECT_NEAR(body->transform().position().y, 0.0f, 0.05f);
        EXPECT_NEAR(body->transform().position().z, 0.0f, 0.05f);
    }
}

// movePosition sweeps at once: the transform shows where the body stopped in the same frame,
// however long the move, and a slanted move slides along the wall.
TEST_F(PhysicsTest, MovePositionStopsAtTheWallAtOnceAndSlides) {
    GameObject* body = nullptr;
    TestWorld w([&](Scene& s) {
        floorAt(s);
        staticBox(s, "Wall", {2.0f, 0.75f, 0}, {0.1f, 1.5f, 8.0f});
        body = &capsuleBody(s, {0, 0.01f, 0});
    });
    w.frames(5);
    Rigidbody& rb = *body->getComponent<Rigidbody>();
    glm::vec3 reached = rb.movePosition({4.0f, 0.0f, 0.0f});
    EXPECT_EQ(body->transform().position(), reached);
    EXPECT_LT(reached.x, 1.95f - 0.29f);
    EXPECT_GT(reached.x, 1.95f - 0.35f);
    reached = rb.movePosition(reached + glm::vec3(1.0f, 0.0f, 1.0f));
    EXPECT_LT(reached.x, 1.95f - 0.29f);
    EXPECT_NEAR(reached.z, 1.0f, 0.05f);
    w.frames(5);
    EXPECT_LT(body->transform().position().x, 1.95f - 0.29f);
}

TEST_F(PhysicsTest, MovesByPositionCrossTiledFloorsInFull) {
    // Floor tiles side by side, as the maze lays them: the seams must not catch the body, and
    // it keeps touching the floor all the way (the character's grounded state hangs on it).
    GameObject* body = nullptr;
    Recorder* onBody = nullptr;
    TestWorld w([&](Scene& s) {
        for (int i = -1; i < 8; ++i)
            staticBox(s, "Tile", {0, -0.05f, i * 2.5f}, {2.5f, 0.1f, 2.5f});
        body = &capsuleBody(s, {0, 0.01f, 0});
        body->addComponent<Mover>().velocity = {0, 0, 5};
        onBody = &body->addComponent<Recorder>();
    });
    w.frames(5);
    int airborne = 0;
    for (int i = 0; i < 145; ++i) {
        int before = onBody->enters + onBody->stays;
        w.frames(1);
        airborne += onBody->enters + onBody->stays == before;
    }
    EXPECT_EQ(airborne, 0);
    EXPECT_NEAR(body->transform().position().z, 15.0f, 0.3f);
    EXPECT_NEAR(body->transform().position().y, 0.0f, 0.05f);
}

TEST_F(PhysicsTest, ScaledRotatedAndParentedCollidersSitWhereTheirObjectIs) {
    // A wall panel as the maze builds it: a unit box scaled to 2.5 x 1.5 x 0.1, turned a
    // quarter about Y, under a root that is moved and scaled by 2.
    TestWorld w([&](Scene& s) {
        GameObject& root = s.createObject("Maze");
        root.transform().setPosition({10, 0, 0});
        root.transform().setLocalScale(glm::vec3(2.0f));
        GameObject& wall = s.createObject("Wall", &root.transform());
        wall.transform().setLocalPosition({1, 0.75f, 0});
        wall.transform().setLocalScale({2.5f, 1.5f, 0.1f});
        wall.transform().setLocalEulerAngles({0, 90, 0});
        wall.addComponent<BoxCollider>();
        GameObject& ball = s.createObject("Ball");
        ball.transform().setPosition({0, 0, 10});
        ball.transform().setLocalScale({1, 3, 1});
        auto& sphere = ball.addComponent<SphereCollider>();
        sphere.center = {0, 0.5f, 0};
        sphere.radius = 0.5f;
    });
    w.frames(1);
    // The wall is 0.2 thick along x at x = 12, 5 long along z, 3 high from y = 0.
    struct Case {
        glm::vec3 from, dir;
        float distance;  // < 0: no hit
    } cases[] = {
        {{0, 1, 0}, {1, 0, 0}, 11.9f},
        {{20, 1, 0}, {-1, 0, 0}, 7.9f},
        {{0, 1, 2.4f}, {1, 0, 0}, 11.9f},
        {{0, 1, 2.6f}, {1, 0, 0}, -1},
        {{0, 2.9f, 0}, {1, 0, 0}, 11.9f},
        {{0, 3.1f, 0}, {1, 0, 0}, -1},
        // The ball: scaled by 3 it is a sphere of radius 1.5 around (0, 1.5, 10).
        {{0, 1.5f, 0}, {0, 0, 1}, 8.5f},
        {{-1.4f, 1.5f, 0}, {0, 0, 1}, 9.46f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from.x << "," << c.from.y << "," << c.from.z);
        RaycastHit hit;
        bool got = Physics::raycast(c.from, c.dir, 30.0f, hit);
        ASSERT_EQ(got, c.distance >= 0.0f);
        if (got) {
            EXPECT_NEAR(hit.distance, c.distance, 0.02f);
        }
    }
}

// A static collider is placed anew only after something touched its placement: itself, any
// parent above it, a new parent, or its scale; each is seen by the next step.
TEST_F(PhysicsTest, StaticsFollowMovesOfThemselvesTheirParentsAndNewParents) {
    GameObject *root = nullptr, *mid = nullptr, *wall = nullptr, *other = nullptr;
    TestWorld w([&](Scene& s) {
        root = &s.createObject("Root");
        mid = &s.createObject("Mid", &root->transform());
        wall = &staticBox(s, "Wall", {5, 1, 0}, {0.2f, 2, 4});
        wall->transform().setParent(&mid->transform());
        other = &s.createObject("Other");
        other->transform().setPosition({0, 0, 20});
    });
    auto hitX = [](float z) {
        RaycastHit hit;
        return Physics::raycast({0, 1, z}, {1, 0, 0}, 50.0f, hit) ? hit.point.x : -1.0f;
    };
    w.frames(1);
    EXPECT_NEAR(hitX(0), 4.9f, 0.01f);
    wall->transform().setPosition({6, 1, 0});
    w.frames(1);
    EXPECT_NEAR(hitX(0), 5.9f, 0.01f);
    root->transform().setPosition({2, 0, 0});  // two levels up
    w.frames(1);
    EXPECT_NEAR(hitX(0), 7.9f, 0.01f);
    mid->transform().setLocalScale({2, 1, 1});  // the wall stretches to 0.4 thick at x = 14
    w.frames(1);
    EXPECT_NEAR(hitX(0), 13.8f, 0.01f);
    wall->transform().setParent(&other->transform(), false);  // keeps its local placement
    w.frames(1);
    EXPECT_LT(hitX(0), 0.0f);
    EXPECT_NEAR(hitX(20), 5.9f, 0.01f);
    root->transform().setPosition({0, 0, 0});  // no longer its ancestor: nothing moves
    other->transform().setLocalEulerAngles({0, 90, 0});
    w.frames(1);
    EXPECT_LT(hitX(20), 0.0f);
    RaycastHit hit;  // turned a quarter: now lying across x at z = 14
    ASSERT_TRUE(Physics::raycast({0, 1, 0}, {0, 0, 1}, 50.0f, hit));
    EXPECT_NEAR(hit.point.z, 13.9f, 0.01f);
}

TEST_F(PhysicsTest, BodyWithSeveralCollidersTouchesWithEach) {
    // Two feet: one box on the body's object, one on a child; the floor hears of both.
    Collider* left = nullptr;
    Collider* right = nullptr;
    Recorder* onFloor = nullptr;
    GameObject* body = nullptr;
    TestWorld w([&](Scene& s) {
        onFloor = &floorAt(s).addComponent<Recorder>();
        body = &s.createObject("Cart");
        body->transform().setPosition({0, 0.5f, 0});
        auto& a = body->addComponent<BoxCollider>();
        a.center = {-0.5f, 0, 0};
        a.size = glm::vec3(0.4f);
        left = &a;
        GameObject& child = s.createObject("Foot", &body->transform());
        child.transform().setLocalPosition({0.5f, 0, 0});
        auto& b = child.addComponent<BoxCollider>();
        b.size = glm::vec3(0.4f);
        right = &b;
        body->addComponent<Rigidbody>().mass = 2.0f;
    });
    w.frames(100);
    EXPECT_NEAR(body->transform().position().y, 0.2f, 0.03f);
    std::set<Collider*> touched;
    for (const Collision& c : onFloor->enterLog) touched.insert(c.collider);
    EXPECT_EQ(touched, (std::set<Collider*>{left, right}));
    EXPECT_EQ(left->attachedRigidbody(), right->attachedRigidbody());
}

TEST_F(PhysicsTest, FloorContactEntersOnceStaysAndExitsOnceWithUpwardNormals) {
    GameObject* body = nullptr;
    Recorder* onBody = nullptr;
    Recorder* onFloor = nullptr;
    TestWorld w([&](Scene& s) {
        GameObject& floor = floorAt(s);
        onFloor = &floor.addComponent<Recorder>();
        body = &capsuleBody(s, {0, 0.3f, 0});
        onBody = &body->addComponent<Recorder>();
    });
    w.frames(60);
    ASSERT_EQ(onBody->enters, 1);
    EXPECT_EQ(onFloor->enters, 1);
    EXPECT_GT(onBody->stays, 30);
    EXPECT_EQ(onBody->exits, 0);
    const Collision& hit = onBody->enterLog.front();
    EXPECT_EQ(hit.gameObject, &onFloor->gameObject());
    EXPECT_EQ(hit.collider, onFloor->gameObject().getComponent<Collider>());
    ASSERT_FALSE(hit.contacts.empty());
    for (const Collision& c : onBody->stayLog) {
        for (const ContactPoint& p : c.contacts) EXPECT_GT(p.normal.y, 0.95f);
    }
    for (const ContactPoint& p : onFloor->enterLog.front().contacts) EXPECT_LT(p.normal.y, -0.95f);

    body->getComponent<Rigidbody>()->setVelocity({0, 4, 0});
    w.frames(20);  // about at the top of the hop
    EXPECT_GT(body->transform().position().y, 0.3f);
    EXPECT_EQ(onBody->exits, 1);
    EXPECT_EQ(onFloor->exits, 1);
    EXPECT_EQ(onBody->enters, 1);
}

TEST_F(PhysicsTest, WallContactHasASidewaysNormal) {
    Recorder* onBody = nullptr;
    TestWorld w([&](Scene& s) {
        floorAt(s);
        staticBox(s, "Wall", {1.0f, 0.75f, 0}, {0.1f, 1.5f, 4.0f});
        GameObject& body = capsuleBody(s, {0, 0.01f, 0});
        body.addComponent<Mover>().velocity = {3, 0, 0};
        onBody = &body.addComponent<Recorder>();
    });
    w.frames(60);
    bool sawWall = false;
    for (const Collision& c : onBody->stayLog) {
        if (c.gameObject->name() != "Wall") continue;
        sawWall = true;
        for (const ContactPoint& p : c.contacts) {
            EXPECT_LT(p.normal.x, -0.95f);
            EXPECT_NEAR(p.normal.y, 0.0f, 0.1f);
        }
    }
    EXPECT_TRUE(sawWall);
}

TEST_F(PhysicsTest, TriggerReportsEntryOnceToBothSidesAndNeverBlocks) {
    GameObject* body = nullptr;
    Recorder* onBody = nullptr;
    Recorder* onTrigger = nullptr;
    TestWorld w([&](Scene& s) {
        floorAt(s);
        GameObject& zone = s.createObject("Zone");
        zone.transform().setPosition({2, 0.8f, 0});
        auto& box = zone.addComponent<BoxCollider>();
        box.size = {1.0f, 1.6f, 4.0f};
        box.isTrigger = true;
        onTrigger = &zone.addComponent<Recorder>();
        body = &capsuleBody(s, {0, 0.01f, 0});
        body->addComponent<Mover>().velocity = {2, 0, 0};
        onBody = &body->addComponent<Recorder>();
    });
    // Walks into the zone and stops in its middle.
    ASSERT_TRUE(w.runUntil([&] { return body->transform().position().x > 2.0f; }, 100));
    body->getComponent<Mover>()->velocity = glm::vec3(0.0f);
    w.frames(30);
    EXPECT_EQ(onTrigger->triggers, 1);
    EXPECT_EQ(onBody->triggers, 1);
    EXPECT_EQ(onTrigger->triggerLog.front(), body->getComponent<Collider>());
    EXPECT_EQ(onBody->triggerLog.front(), onTrigger->gameObject().getComponent<Collider>());
    EXPECT_EQ(onTrigger->enters + onTrigger->stays, 0);
    for (const Collision& c : onBody->enterLog) EXPECT_NE(c.gameObject, &onTrigger->gameObject());

    // Out and back in is a second entry.
    body->transform().setPosition({-1, 0.01f, 0});
    w.frames(10);
    body->getComponent<Mover>()->velocity = {2, 0, 0};
    ASSERT_TRUE(w.runUntil([&] { return body->transform().position().x > 2.0f; }, 150));
    EXPECT_EQ(onTrigger->triggers, 2);
}

TEST_F(PhysicsTest, StaticsNeverTestEachOther) {
    Recorder* a = nullptr;
    TestWorld w([&](Scene& s) {
        a = &staticBox(s, "A", {0, 0, 0}, glm::vec3(1)).addComponent<Recorder>();
        staticBox(s, "B", {0.5f, 0, 0}, glm::vec3(1)).addComponent<Recorder>();
        GameObject& t = staticBox(s, "T", {0, 0, 0.5f}, glm::vec3(1));
        t.getComponent<BoxCollider>()->isTrigger = true;
    });
    w.frames(5);
    EXPECT_EQ(a->enters + a->stays + a->triggers, 0);
}

TEST_F(PhysicsTest, LayerTableAndLayerChangesDecideWhatTouches) {
    Physics::setLayerCollision(8, 9, false);
    EXPECT_FALSE(Physics::layersCollide(9, 8));
    EXPECT_TRUE(Physics::layersCollide(8, 8));
    GameObject* tileB = nullptr;
    GameObject *a = nullptr, *b = nullptr, *c = nullptr;
    TestWorld w([&](Scene& s) {
        staticBox(s, "Deep", {0, -3.05f, 0}, {40, 0.1f, 40});
        staticBox(s, "TileA", {0, -0.05f, 0}, {4, 0.1f, 4}, 9);
        tileB = &staticBox(s, "TileB", {5, -0.05f, 0}, {4, 0.1f, 4}, 9);
        a = &capsuleBody(s, {0, 0.01f, 0}, 8);
        b = &capsuleBody(s, {5, 0.01f, 0}, 8);
        c = &capsuleBody(s, {0, 0.01f, 1.0f}, 10);
    });
    w.frames(1);
    tileB->setLayer(0);  // now touches layer 8
    w.frames(60);
    EXPECT_NEAR(a->transform().position().y, -3.0f, 0.05f);  // fell through its tile
    EXPECT_NEAR(b->transform().position().y, 0.0f, 0.05f);
    EXPECT_NEAR(c->transform().position().y, 0.0f, 0.05f);
}

TEST_F(PhysicsTest, RaysRespectMasksLengthTriggersAndReportTheBodysObject) {
    GameObject* player = nullptr;
    GameObject* door = nullptr;
    TestWorld w([&](Scene& s) {
        staticBox(s, "Near", {2, 0, 0}, {0.2f, 2, 2}, 9);
        staticBox(s, "Far", {6, 0, 0}, {0.2f, 2, 2}, 0);
        staticBox(s, "Hidden", {1, 0, 0}, {0.2f, 2, 2}, Layers::kIgnoreRaycast);
        GameObject& zone = staticBox(s, "Zone", {0.5f, 0, 0}, {0.2f, 2, 2});
        zone.getComponent<BoxCollider>()->isTrigger = true;
        door = &staticBox(s, "Door", {0, 0, 5}, {2, 2, 0.2f});
        // A body whose collider sits on a child object.
        player = &s.createObject("Player");
        player->transform().setPosition({0, 0, -4});
        auto& rb = player->addComponent<Rigidbody>();
        rb.useGravity = false;
        GameObject& part = s.createObject("Part", &player->transform());
        part.addComponent<SphereCollider>().radius = 0.5f;
    });
    w.frames(1);
    const glm::vec3 o(0, 0, 0);
    struct Case {
        std::uint32_t mask;
        float length;
        bool triggers;
        const char* expect;  // nullptr: no hit
    } cases[] = {
        {Layers::kDefaultRaycastMask, 100, false, "Near"},
        {Layers::kDefaultRaycastMask & ~Layers::mask(9), 100, false, "Far"},
        {~0u, 100, false, "Hidden"},
        {Layers::kDefaultRaycastMask, 100, true, "Zone"},
        {Layers::kDefaultRaycastMask, 1.5f, false, nullptr},
        {Layers::mask(0), 5.0f, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expect ? c.expect : "none");
        RaycastHit hit;
        bool got = Physics::raycast(o, {2, 0, 0}, c.length, hit, c.mask, c.triggers);
        ASSERT_EQ(got, c.expect != nullptr);
        if (!got) continue;
        EXPECT_EQ(hit.gameObject->name(), c.expect);
        EXPECT_EQ(hit.collider, hit.gameObject->getComponent<Collider>());
        EXPECT_NEAR(hit.distance, hit.point.x, 1e-3f);
        EXPECT_LT(hit.normal.x, -0.99f);
    }
    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast(o, {0, 0, -1}, 10, hit));
    EXPECT_EQ(hit.gameObject, player);
    EXPECT_EQ(&hit.collider->gameObject(), &player->transform().child(0).gameObject());
    EXPECT_NEAR(hit.distance, 3.5f, 0.02f);

    // A static collider that game code moves is found where it now is.
    ASSERT_TRUE(Physics::raycast(o, {0, 0, 1}, 10, hit));
    EXPECT_NEAR(hit.distance, 4.9f, 0.01f);
    door->transform().setPosition({0, 0, 7});
    w.frames(1);
    ASSERT_TRUE(Physics::raycast(o, {0, 0, 1}, 10, hit));
    EXPECT_NEAR(hit.distance, 6.9f, 0.01f);
}

// A sphere's sweep stops where the sphere first touches: short of a wall by its radius, at
// the edges of a gap a ray slips through, and on the masks and triggers rules of rays.
TEST_F(PhysicsTest, SphereCastStopsWhereTheSphereFirstTouches) {
    TestWorld w([&](Scene& s) {
        staticBox(s, "Wall", {6, 0, 0}, {0.2f, 4, 4});
        // A slot 0.45 wide across the path at x = 3, its left edge nearer the middle: a ray
        // passes, a sphere 0.6 across touches the left edge.
        staticBox(s, "Left", {3, 0, 0.7f}, {0.2f, 4, 1}, 9);
        staticBox(s, "Right", {3, 0, -0.75f}, {0.2f, 4, 1}, 9);
        GameObject& zone = staticBox(s, "Zone", {1, 0, 0}, {0.2f, 4, 4});
        zone.getComponent<BoxCollider>()->isTrigger = true;
        GameObject& mover = s.createObject("Mover");
        mover.transform().setPosition({0, 0, -3});
        mover.addComponent<Rigidbody>().useGravity = false;
        s.createObject("Part", &mover.transform()).addComponent<SphereCollider>().radius = 0.5f;
    });
    w.frames(1);
    const glm::vec3 o(0, 0, 0);
    const float edge = 2.9f - std::sqrt(0.3f * 0.3f - 0.2f * 0.2f);  // the slot's edges
    struct Case {
        float radius;
        std::uint32_t mask;
        float length;
        bool triggers;
        const char* expect;  // nullptr: no hit
        float distance;
    } cases[] = {
        {0.3f, Layers::kDefaultRaycastMask, 100, false, "Left", edge},
        {0.1f, Layers::kDefaultRaycastMask, 100, false, "Wall", 5.9f - 0.1f},
        {0.3f, ~Layers::mask(9), 100, false, "Wall", 5.9f - 0.3f},
        {0.3f, Layers::kDefaultRaycastMask, 100, true, "Zone", 0.9f - 0.3f},
        {0.3f, Layers::kDefaultRaycastMask, edge - 0.05f, false, nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.expect ? c.expect : "none") + " r " + std::to_string(c.radius));
        RaycastHit hit;
        bool got = Physics::sphereCast(o, c.radius, {1, 0, 0}, c.length, hit, c.mask, c.triggers);
        ASSERT_EQ(got, c.expect != nullptr);
        if (!got) continue;
        EXPECT_EQ(hit.gameObject->name(), c.expect);
        EXPECT_NEAR(hit.distance, c.distance, 0.02f);
        EXPECT_LT(hit.normal.x, -0.5f);
    }
    RaycastHit ray;
    ASSERT_TRUE(Physics::raycast(o, {1, 0, 0}, 100, ray));
    EXPECT_EQ(ray.gameObject->name(), "Wall");
    // A body's collider on a child reports the body's object, as rays do.
    RaycastHit hit;
    ASSERT_TRUE(Physics::sphereCast(o, 0.25f, {0, 0, -1}, 10, hit));
    EXPECT_EQ(hit.gameObject->name(), "Mover");
    EXPECT_NEAR(hit.distance, 3.0f - 0.5f - 0.25f, 0.02f);
}

TEST_F(PhysicsTest, OverlapSphereFindsEachColliderInsideForTheMask) {
    TestWorld w([&](Scene& s) {
        staticBox(s, "A", {1, 0, 0}, glm::vec3(1));
        staticBox(s, "B", {-1.2f, 0, 0}, glm::vec3(1), 9);
        staticBox(s, "Far", {4, 0, 0}, glm::vec3(1));
        staticBox(s, "Hidden", {0, 1, 0}, glm::vec3(1), Layers::kIgnoreRaycast);
        GameObject& t = staticBox(s, "T", {0, 0, 1}, glm::vec3(1));
        t.getComponent<BoxCollider>()->isTrigger = true;
        GameObject& b = s.createObject("Ball");
        b.transform().setPosition({0, -1, 0});
        b.addComponent<SphereCollider>().radius = 0.6f;
        b.addComponent<Rigidbody>().useGravity = false;
    });
    auto names = [](const std::vector<Collider*>& cs) {
        std::vector<std::string> out;
        for (Collider* c : cs) out.push_back(c->gameObject().name());
        return out;
    };
    using V = std::vector<std::string>;
    EXPECT_EQ(names(Physics::overlapSphere({0, 0, 0}, 1.0f)), (V{"A", "B", "Ball"}));
    EXPECT_EQ(names(Physics::overlapSphere({0, 0, 0}, 1.0f, ~Layers::mask(9))),
              (V{"A", "Hidden", "Ball"}));
    EXPECT_EQ(names(Physics::overlapSphere({0, 0, 0}, 1.0f, Layers::mask(0), true)),
              (V{"A", "T", "Ball"}));
    EXPECT_EQ(names(Physics::overlapSphere({0, 0, 0}, 0.35f)), V{});
}

// Contacts are told in the order the colliders joined the world (here the reverse of the
// order they were made in, and so of where they lie in memory), the same in every run.
TEST_F(PhysicsTest, ContactsAreToldInTheOrderTheCollidersJoined) {
    std::vector<Collider*> boxes;
    Recorder* onCrate = nullptr;
    TestWorld w([&](Scene& s) {
        for (const char* name : {"A", "B", "C"}) {
            float x = static_cast<float>(boxes.size()) - 1.0f;
            boxes.push_back(
                staticBox(s, name, {x, 0, 0}, glm::vec3(0.8f)).getComponent<Collider>());
        }
        GameObject& crate = s.createObject("Crate");
        crate.transform().setPosition({0, 3, 0});
        crate.addComponent<BoxCollider>().size = {3, 0.5f, 0.5f};
        crate.addComponent<Rigidbody>().mass = 1.0f;
        onCrate = &crate.addComponent<Recorder>();
    });
    w.frames(1);
    for (Collider* c : boxes) c->setEnabled(false);
    for (auto it = boxes.rbegin(); it != boxes.rend(); ++it) (*it)->setEnabled(true);
    auto names = [](const auto& colliders) {
        std::string out;
        for (const Collider* c : colliders) out += c->gameObject().name();
        return out;
    };
    w.frames(100);
    std::vector<Collider*> entered;
    for (const Collision& c : onCrate->enterLog) entered.push_back(c.collider);
    EXPECT_EQ(names(entered), "CBA");
}

namespace {
// A body standing on a wide floor at the origin.
GameObject& bodyOnFloor(Scene& s) {
    GameObject& body = capsuleBody(s, {0, 0.01f, 0});
    staticBox(s, "Floor", {0, -0.05f, 0}, {40, 0.1f, 40});
    return body;
}

// A wall across the x axis at x = 3, marked for destruction as soon as it is made.
GameObject& doomedWall(Scene& s) {
    GameObject& wall = staticBox(s, "Wall", {3, 1, 0}, {0.2f, 2, 4});
    s.destroy(wall);
    return wall;
}
}  // namespace

// A wall made and destroyed in one frame (a maze's carved walls) is not put into a physics
// step, yet a ray that frame still meets it; after the frame it is gone.
TEST_F(PhysicsTest, ColliderDestroyedInItsFirstFrameStillBlocksRaysThatFrame) {
    TestWorld w;
    Scene& s = w.scene();
    GameObject& body = bodyOnFloor(s);
    w.frames(1);
    doomedWall(s);
    body.transform().setPosition({4, 0.01f, 0});  // through the wall while it is still there
    w.frames(1);
    EXPECT_NEAR(body.transform().position().x, 4.0f, 0.01f);  // the step did not have it
    GameObject& again = doomedWall(s);
    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast({0, 1, 1}, {1, 0, 0}, 10.0f, hit));
    EXPECT_EQ(hit.gameObject, &again);
    w.frames(1);
    EXPECT_FALSE(Physics::raycast({0, 1, 1}, {1, 0, 0}, 10.0f, hit));
    EXPECT_EQ(s.system<PhysicsWorld>().colliderCount(), 2);
}

// Such a wall is met by every kind of query that frame, whichever comes first, and only where
// it stands: a query elsewhere does not find it.
TEST_F(PhysicsTest, ColliderDestroyedInItsFirstFrameMeetsEveryQueryInItsWay) {
    TestWorld w;
    Scene& s = w.scene();
    GameObject& body = bodyOnFloor(s);
    w.frames(1);
    RaycastHit hit;
    GameObject* wall = &doomedWall(s);
    EXPECT_FALSE(Physics::sphereCast({0, 1, -8}, 0.3f, {1, 0, 0}, 10.0f, hit));  // far from it
    const std::vector<Collider*> touching = Physics::overlapSphere({3.4f, 1, 0}, 0.35f);
    ASSERT_EQ(touching.size(), 1u);
    EXPECT_EQ(&touching.front()->gameObject(), wall);
    wall = &doomedWall(s);
    ASSERT_TRUE(Physics::sphereCast({0, 1, 1}, 0.3f, {1, 0, 0}, 10.0f, hit));
    EXPECT_EQ(hit.gameObject, wall);
    doomedWall(s);
    glm::vec3 reached = body.getComponent<Rigidbody>()->movePosition({4, 0.01f, 0});
    EXPECT_NEAR(reached.x, 2.9f - 0.3f, 0.02f);  // against the wall's face
    w.frames(1);
    EXPECT_TRUE(Physics::overlapSphere({3.4f, 1, 0}, 0.35f).empty());
    EXPECT_EQ(s.system<PhysicsWorld>().colliderCount(), 2);
}

// A query before the step that passes such a wall by leaves it in that step, as a query that
// met it would: a body moved through it is stopped.
TEST_F(PhysicsTest, ColliderDestroyedInItsFirstFrameJoinsTheStepAfterAQuery) {
    struct BeforeStep : Component {
        std::function<void()> run;
        void fixedUpdate() override {
            if (run) std::exchange(run, {})();
        }
    };
    TestWorld w;
    Scene& s = w.scene();
    GameObject& body = bodyOnFloor(s);
    BeforeStep& hook = s.createObject("Hook").addComponent<BeforeStep>();
    w.frames(1);
    hook.run = [&] {
        doomedWall(s);
        RaycastHit hit;
        EXPECT_FALSE(Physics::raycast({0, 1, -8}, {1, 0, 0}, 10.0f, hit));  // far from it
        body.transform().setPosition({4, 0.01f, 0});
    };
    w.frames(1);
    EXPECT_LT(body.transform().position().x, 3.0f);
}

TEST_F(PhysicsTest, RemovedObjectsEndTheirContactsSafely) {
    // One body is destroyed, one deactivated from inside a contact callback; the floor hears
    // each end once and nothing touches freed memory.
    GameObject* a = nullptr;
    GameObject* b = nullptr;
    Recorder* onFloor = nullptr;
    TestWorld w([&](Scene& s) {
        GameObject& floor = floorAt(s);
        onFloor = &floor.addComponent<Recorder>();
        a = &capsuleBody(s, {0, 0.01f, 0});
        a->addComponent<Recorder>();
        b = &capsuleBody(s, {3, 0.3f, 0});
    });
    w.frames(5);
    ASSERT_EQ(onFloor->enters, 1);
    onFloor->onEnter = [&](const Collision& c) {
        if (c.gameObject == b) b->setActive(false);
    };
    w.scene().destroy(*a);
    w.frames(30);
    EXPECT_EQ(onFloor->enters, 2);
    EXPECT_EQ(onFloor->exits, 2);
    int staysBefore = onFloor->stays;
    w.frames(10);
    EXPECT_EQ(onFloor->stays, staysBefore);
    EXPECT_EQ(w.scene().system<PhysicsWorld>().colliderCount(), 1);
}

TEST_F(PhysicsTest, CollidersRemovedWhileEverythingGoesLeaveTheRestWorking) {
    // Removals while the world is told everything goes leave holes in its lists, closed up at
    // the end; the usual removal, contacts and rays then work on what stayed.
    TestWorld w;
    Scene& s = w.scene();
    std::vector<GameObject*> walls;
    for (int i = 0; i < 4; ++i)
        walls.push_back(&staticBox(s, "Wall", {10.0f + 2.0f * i, 1, 0}, {0.2f, 2, 1}));
    Recorder& floor = floorAt(s).addComponent<Recorder>();
    capsuleBody(s, {0, 0.5f, 0});
    w.frames(1);
    PhysicsWorld& world = s.system<PhysicsWorld>();
    ASSERT_EQ(world.colliderCount(), 6);
    world.releasingAll(true);
    walls[0]->getComponent<BoxCollider>()->setEnabled(false);
    walls[2]->getComponent<BoxCollider>()->setEnabled(false);
    world.releasingAll(false);
    EXPECT_EQ(world.colliderCount(), 4);
    s.destroy(*walls[1]);
    w.frames(30);
    EXPECT_EQ(floor.enters, 1);
    EXPECT_EQ(world.colliderCount(), 3);
    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast({8, 1, 0}, {1, 0, 0}, 20.0f, hit));
    EXPECT_EQ(hit.gameObject, walls[3]);
}
