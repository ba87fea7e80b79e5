/*
 * Checks how an object's placement is worked out from its own local values and those of the
 * parents above it, and back again when a world position is set. The first tests use numbers that
 * can be followed by hand: parent chains, reparenting, child order, Euler angles and looking at a
 * point. The last one makes a series of changes to a small hierarchy and compares the matrix the
 * transform gives with one multiplied out from the local values. Most comparisons allow a small
 * tolerance, but that last one is exact.
 */
#include "platform/core/Transform.h"

#include <gtest/gtest.h>

#include <functional>
#include <glm/gtc/epsilon.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <utility>
#include <vector>

#include "tests/support/TestWorld.h"

namespace {
// Compares component by component, so each axis must be within eps by itself; on failure both
// vectors are printed.
void expectNear(const glm::vec3& a, const glm::vec3& b, float eps = 1e-4f) {
    EXPECT_TRUE(glm::all(glm::epsilonEqual(a, b, eps)))
        << "(" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x << ", " << b.y << ", " << b.z
        << ")";
}
}  // namespace

TEST(Transform, WorldPlacementFollowsTheParentChain) {
    TestWorld world;
    GameObject& parent = world.scene().createObject("parent");
    parent.transform().setPosition({10, 0, 0});
    parent.transform().setEulerAngles({0, 90, 0});
    parent.transform().setLocalScale({2, 2, 2});
    GameObject& child = world.scene().createObject("child", &parent.transform());
    child.transform().setLocalPosition({0, 0, 1});

    // Local +Z of a parent turned 90 degrees about Y points along world +X, scaled by 2.
    expectNear(child.transform().position(), {12, 0, 0});
    expectNear(child.transform().forward(), {1, 0, 0});
    // Setting a world position goes back through the parent: the offset from it is (0, 4, 0), the
    // turn about Y leaves that alone, and the scale of 2 halves it to (0, 2, 0).
    child.transform().setPosition({10, 4, 0});
    expectNear(child.transform().localPosition(), {0, 2, 0});
}

TEST(Transform, ReparentingKeepsWorldOrLocalPlacementAsAsked) {
    TestWorld world;
    GameObject& a = world.scene().createObject("a");
    a.transform().setPosition({5, 0, 0});
    GameObject& b = world.scene().createObject("b");
    b.transform().setPosition({1, 2, 3});

    b.transform().setParent(&a.transform(), true);
    expectNear(b.transform().position(), {1, 2, 3});
    // The parent has no turn or scale, so the local position is the plain difference: 1 - 5 = -4
    // along x.
    expectNear(b.transform().localPosition(), {-4, 2, 3});

    // Leaving the parent with the world placement kept makes the local position (1, 2, 3) again.
    // The next call keeps those local values instead, so the object moves to 5 + 1 = 6 along x.
    b.transform().setParent(nullptr, true);
    b.transform().setParent(&a.transform(), false);
    expectNear(b.transform().localPosition(), {1, 2, 3});
    expectNear(b.transform().position(), {6, 2, 3});
}

TEST(Transform, ChildrenStayInOrderAndCyclesAreRefused) {
    TestWorld world;
    GameObject& root = world.scene().createObject("root");
    for (const char* n : {"one", "two", "three"}) world.scene().createObject(n, &root.transform());
    ASSERT_EQ(root.transform().childCount(), 3);
    EXPECT_EQ(root.transform().child(0).gameObject().name(), "one");
    EXPECT_EQ(root.transform().child(2).gameObject().name(), "three");
    EXPECT_EQ(root.transform().find("two")->siblingIndex(), 1);

    Transform& one = root.transform().child(0);
    // The call must leave the root without a parent; in a loop, a walk up the parents would never
    // end.
    root.transform().setParent(&one);  // would make a loop
    EXPECT_EQ(root.transform().parent(), nullptr);
}

TEST(Transform, EulerAnglesRoundTrip) {
    // 270 about X is a quarter turn, where the turns about the other two axes fall together and
    // many sets of angles give the same rotation. That is why rotations are compared below and not
    // angles.
    const glm::vec3 cases[] = {{0, 0, 0}, {30, 45, 60}, {270, 90, 0}, {10, 200, 350}, {0, 270, 0}};
    for (const auto& e : cases) {
        glm::quat q = Transform::fromEuler(e);
        glm::quat back = Transform::fromEuler(Transform::toEuler(q));
        // A quaternion and its negative are the same rotation, so the dot product may be 1 or -1.
        EXPECT_NEAR(std::abs(glm::dot(q, back)), 1.0f, 1e-4f) << e.x << " " << e.y << " " << e.z;
    }
    // Turning about Y by +90 takes forward (+Z) to right (+X).
    expectNear(Transform::fromEuler({0, 90, 0}) * glm::vec3(0, 0, 1), {1, 0, 0});
}

TEST(Transform, LookAtPointsForwardAtTheTarget) {
    TestWorld world;
    GameObject& o = world.scene().createObject("o");
    o.transform().setPosition({0, 0, 0});
    o.transform().lookAt({3, 0, 3});
    expectNear(o.transform().forward(), glm::normalize(glm::vec3(1, 0, 1)));
    expectNear(o.transform().up(), {0, 1, 0});
}

// The world matrix, once read, follows every later change to the object or to any object
// above it: each change is checked against the matrix composed afresh from the local values.
TEST(Transform, WorldMatrixFollowsEveryChangeAboveIt) {
    TestWorld world;
    Scene& s = world.scene();
    Transform& top = s.createObject("top").transform();
    Transform& mid = s.createObject("mid", &top).transform();
    Transform& leaf = s.createObject("leaf", &mid).transform();
    Transform& other = s.createObject("other").transform();
    // The offset makes turns and scales of the objects above move the leaf as well as turn it.
    leaf.setLocalPosition({0, 0, 1});
    // Stands away from the origin, so that going under it with local values kept changes the world
    // placement.
    other.setPosition({0, 7, 0});
    auto composed = [](const Transform& t) {
        std::vector<const Transform*> chain;  // the root first
        // Walks up from the object and inserts at the front, which puts the root first, the order
        // the matrices are multiplied in.
        for (const Transform* p = &t; p; p = p->parent()) chain.insert(chain.begin(), p);
        glm::mat4 m(1.0f);
        for (size_t i = 0; i < chain.size(); ++i) {
            const Transform* p = chain[i];
            // Read from the right: scale first, then turn, then move, all in the parent's space.
            glm::mat4 local = glm::translate(glm::mat4(1.0f), p->localPosition()) *
                              glm::mat4_cast(p->localRotation()) *
                              glm::scale(glm::mat4(1.0f), p->localScale());
            // The root's matrix is taken as it is and not multiplied by the identity; the
            // comparison below is exact, so the sum should do no needless arithmetic.
            m = i == 0 ? local : m * local;
        }
        return m;
    };
    // The changes build on each other and must stay in this order: "given back", for one, undoes
    // the new parent set just before it.
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"top moved",
         [&] {
             top.setPosition({3, 0, 0});
         }},
        {"top turned",
         [&] {
             top.rotate({0, 90, 0});
         }},
        {"top turned in world space",
         [&] {
             top.rotate({0, 0, 30}, true);
         }},
        {"mid scaled",
         [&] {
             mid.setLocalScale({2, 2, 2});
         }},
        {"mid looks elsewhere",
         [&] {
             mid.lookAt({0, 5, 5});
         }},
        {"mid given a new parent, keeping its local values", [&] { mid.setParent(&other, false); }},
        {"mid given back, keeping its world placement", [&] { mid.setParent(&top, true); }},
        {"leaf moved in its own space",
         [&] {
             leaf.translate({1, 0, 0});
         }},
        {"leaf unparented", [&] { leaf.setParent(nullptr, false); }},
    };
    for (const auto& [what, change] : changes) {
        (void)leaf.localToWorldMatrix();  // read (and kept) before the change
        (void)mid.localToWorldMatrix();
        change();
        SCOPED_TRACE(what);
        // Both are checked, since a change to mid or top has to reach mid itself and also the leaf
        // one level further down.
        for (const Transform* t : {&mid, &leaf}) {
            glm::mat4 kept = t->localToWorldMatrix(), fresh = composed(*t);
            for (int c = 0; c < 4; ++c) EXPECT_EQ(kept[c], fresh[c]) << "column " << c;
        }
    }
}
