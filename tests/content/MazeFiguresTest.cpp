#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "content/maze/Monsters.h"
#include "enemies/MonsterPose.h"
#include "level/Maze.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Joystick.h"
#include "player/HeroPose.h"
#include "tests/weapons/MazeCorridor.h"

namespace {
using mazecontent::MonsterKind;
const MonsterKind kKinds[] = {MonsterKind::Zombie, MonsterKind::Slime, MonsterKind::Ghost,
                              MonsterKind::Bat, MonsterKind::Boss};

// How the figure stands now: every joint's and the body's local rotation, position and scale.
std::vector<float> poseOf(const GameObject& root) {
    std::vector<float> out;
    std::vector<const Transform*> todo{&root.transform()};
    while (!todo.empty()) {
        const Transform* t = todo.back();
        todo.pop_back();
        const glm::quat q = t->localRotation();
        const glm::vec3 p = t->localPosition(), s = t->localScale();
        out.insert(out.end(), {q.x, q.y, q.z, p.x, p.y, p.z, s.x, s.y, s.z});
        for (const Transform* c : t->children()) todo.push_back(c);
    }
    return out;
}

// The most any one number of the pose changed between two looks.
float change(const std::vector<float>& a, const std::vector<float>& b) {
    float most = 0.0f;
    for (size_t i = 0; i < std::min(a.size(), b.size()); ++i)
        most = std::max(most, std::abs(a[i] - b[i]));
    return most;
}

// The top of the figure's meshes in the world.
float figureTop(const GameObject& root) {
    float top = -1e9f;
    for (MeshRenderer* r : root.getComponentsInChildren<MeshRenderer>()) {
        const glm::mat4 world = r->transform().localToWorldMatrix();
        const glm::vec3 a = r->mesh->boundsMin(), b = r->mesh->boundsMax();
        for (int i = 0; i < 8; ++i) {
            glm::vec3 c(i & 1 ? b.x : a.x, i & 2 ? b.y : a.y, i & 4 ? b.z : a.z);
            top = std::max(top, (world * glm::vec4(c, 1.0f)).y);
        }
    }
    return top;
}
}  // namespace

// Each kind, standing, chasing and striking the hero in the real level: its figure is as
// tall as its collider; it moves while it chases (limbs swing, the body
// bounces or squashes); and before each blow lands it winds up, from nothing half a second
// before to all the way just before, and the blow itself lands with the strike pose.
TEST(MonsterFigures, EveryKindStandsInItsColliderChasesAndWindsUpBeforeEachBlow) {
    for (MonsterKind kind : kKinds) {
        SCOPED_TRACE(mazecontent::tuning(kind).name);
        Corridor c;
        Maze& maze = *c.scene->findObjectOfType<Maze>();
        EnemyControl& enemy = c.place(kind, 4.0f);
        GameObject& root = enemy.gameObject();
        const MonsterPose& pose = *root.getComponent<MonsterPose>();
        const auto& capsule = *root.getComponent<CapsuleCollider>();
        const float capsuleTop =
            root.transform().position().y + capsule.center.y + capsule.height * 0.5f;
        // Up to the collider's top; a bat's beating wings may reach a little above it.
        EXPECT_GT(figureTop(root), capsuleTop - 0.25f);
        EXPECT_LT(figureTop(root), capsuleTop + 0.5f);

        maze.clickPlayminiMap();
        maze.timePlay = 1e6f;
        maze.health = 1e6f;
        std::vector<float> last = poseOf(root);
        float moved = 0.0f;
        for (int i = 0; i < 10; ++i) {
            c.engine.frame(0.02f);
            std::vector<float> now = poseOf(root);
            moved = std::max(moved, change(last, now));
            last = now;
        }
        EXPECT_GT(moved, 0.01f) << "it glides without moving a limb";

        std::vector<float> windups;
        int blows = 0;
        for (int i = 0; i < 500 && blows < 2; ++i) {
            float before = maze.health;
            c.engine.frame(0.02f);
            windups.push_back(pose.windup());
            if (maze.health >= before) continue;
            ++blows;
            ASSERT_GE(windups.size(), 30u);
            EXPECT_GT(windups[windups.size() - 2], 0.9f) << "the blow came without a wind-up";
            EXPECT_LT(windups[windups.size() - 27], 0.1f) << "it was wound up long before";
            EXPECT_FLOAT_EQ(pose.strike(), 1.0f);
            windups.clear();
        }
        EXPECT_EQ(blows, 2);
        // Back out of reach, the figure settles: no wind-up held.
        maze.PlayingGame = false;
        c.engine.runFrames(30, 0.02f);
        EXPECT_EQ(pose.windup(), 0.0f);
        EXPECT_EQ(pose.strike(), 0.0f);
    }
}

// The hero's legs swing while it walks and come to rest when it stops.
TEST(HeroFigure, StridesWhileWalkingAndStandsStillAfter) {
    Corridor c;
    Maze& maze = *c.scene->findObjectOfType<Maze>();
    maze.clickPlayminiMap();
    maze.timePlay = 1e6f;
    GameObject& hero = *c.scene->findWithTag(tag::kPlayer);
    const HeroPose& pose = *hero.getComponent<HeroPose>();
    ASSERT_FALSE(pose.limbs.empty());
    const GameObject& leg = *pose.limbs.limbs().front().joint;
    // Degrees the leg is swung from hanging straight down.
    auto swing = [&] {
        return std::abs(
            std::remainder(Transform::toEuler(leg.transform().localRotation()).x, 360.0f));
    };
    Joystick& stick = *c.scene->findObjectOfType<Joystick>(true);  // shown from the next frame
    stick.setInjected(glm::vec2(0.0f, 1.0f));
    float widest = 0.0f;
    for (int i = 0; i < 60; ++i) {
        c.engine.frame(0.02f);
        widest = std::max(widest, swing());
    }
    EXPECT_GT(widest, 15.0f);
    EXPECT_GT(pose.stride(), 0.8f);
    stick.setInjected(glm::vec2(0.0f, 0.0f));
    c.engine.runFrames(90, 0.02f);
    EXPECT_LT(pose.stride(), 0.05f);
    EXPECT_LT(swing(), 2.0f) << "the legs stay mid-stride";
    // Soon after, it stands exactly still (nothing on it keeps changing by a hair).
    c.engine.runFrames(30, 0.02f);
    const std::vector<float> standing = poseOf(hero);
    c.engine.runFrames(30, 0.02f);
    EXPECT_EQ(poseOf(hero), standing);
}
