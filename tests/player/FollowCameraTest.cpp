#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "level/Maze.h"
#include "platform/core/Layers.h"
#include "platform/core/Scene.h"
#include "platform/nav/NavAgent.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/Draw2D.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Joystick.h"
#include "player/CameraClearance.h"
#include "tests/support/GameRun.h"
#include "vocab/GameLayers.h"
#include "vocab/SaveKeys.h"
#include "vocab/Scenes.h"
#include "vocab/Tags.h"

namespace {
// What the near plane reaches around the camera (0.1 away, 62 degrees high, 16:9): nothing
// solid may come this close, or the picture shows the inside of a wall.
constexpr float kNearReach = 0.13f;
const std::uint32_t kSolid =
    Layers::mask(layer::kNavigable) | Layers::mask(layer::kWalls) | Layers::mask(layer::kMonsters);

struct Level {
    GameRun game;
    Scene* scene = nullptr;
    Maze* maze = nullptr;
    GameObject* hero = nullptr;
    Camera* camera = nullptr;
    CameraClearance* clearance = nullptr;

    Level(int level, bool monsters) {
        Prefs::setInt(savekey::kLevelnow, level);
        scene = &game.open(scene::kMazeLevel, 11);
        game.frames(1);
        if (!monsters) {
            for (GameObject* m : scene->findGameObjectsWithTag(tag::kDummie)) scene->destroy(*m);
        }
        maze = scene->findObjectOfType<Maze>();
        maze->clickPlayminiMap();
        maze->timePlay = 1e6f;
        maze->health = 1e9f;
        hero = scene->findWithTag(tag::kPlayer);
        camera = scene->findWithTag(tag::kMainCamera)->getComponent<Camera>();
        clearance = camera->gameObject().getComponent<CameraClearance>();
        Draw2D::setScreenSize({1280, 720});
        game.frames(2);
    }
    glm::vec3 cameraAt() const { return camera->transform().position(); }
    glm::vec3 head() const { return clearance->anchor->transform().position(); }
    // Why the camera's view is spoilt now, or empty.
    std::string spoilt() const {
        glm::vec3 eye = cameraAt();
        // A monster flying through the hero's own head (a bat) may be anywhere near it.
        std::vector<Collider*> onHero = Physics::overlapSphere(head(), clearance->radius, kSolid);
        for (Collider* c : Physics::overlapSphere(eye, kNearReach, kSolid)) {
            if (std::find(onHero.begin(), onHero.end(), c) != onHero.end()) continue;
            return "the camera is inside " + c->gameObject().name();
        }
        RaycastHit hit;
        glm::vec3 back = eye - head();
        if (onHero.empty() && Physics::raycast(head(), back, glm::length(back), hit, kSolid))
            return hit.gameObject->name() + " stands between the hero and the camera";
        if (!clearance->heroHidden()) {
            // The top of the hero stays in the lower part of the picture, clear of the reticle.
            const auto* body = hero->getComponent<CapsuleCollider>();
            glm::vec3 top = hero->transform().position() + glm::vec3(0, body->height, 0);
            float y = camera->worldToScreenPoint(top).y / 720.0f;
            if (y < 0.6f) return "the hero reaches " + std::to_string(y) + " of the way down";
        }
        return {};
    }
};

// A standing wall of a cell, and which side it is on.
struct WallSide {
    int row = -1, column = -1;
    glm::vec3 outward{0.0f};  // from the cell's centre toward the wall
};

WallSide someWallSide(const Maze& maze, int skipCells) {
    auto standing = [](const Ref<GameObject>& w) { return w && !w->isDestroyMarked(); };
    int seen = 0;
    for (int r = 0; r < maze.rows(); ++r) {
        for (int c = 0; c < maze.columns(); ++c) {
            const MazeCell& cell = maze.cells()[static_cast<size_t>(r)][static_cast<size_t>(c)];
            if (standing(cell.RightWall) && seen++ >= skipCells) return {r, c, {1, 0, 0}};
        }
    }
    return {};
}

// The share of the picture that the box around an object's meshes covers on screen.
float screenShare(const Camera& camera, const GameObject& object) {
    glm::vec2 lo(1e9f), hi(-1e9f);
    for (MeshRenderer* r : object.getComponentsInChildren<MeshRenderer>()) {
        const glm::mat4 world = r->transform().localToWorldMatrix();
        const glm::vec3 a = r->mesh->boundsMin(), b = r->mesh->boundsMax();
        for (int i = 0; i < 8; ++i) {
            glm::vec3 corner(i & 1 ? b.x : a.x, i & 2 ? b.y : a.y, i & 4 ? b.z : a.z);
            glm::vec3 p = camera.worldToScreenPoint(glm::vec3(world * glm::vec4(corner, 1.0f)));
            if (p.z <= 0.0f) return 1.0f;  // part of it behind the lens: it fills the view
            lo = glm::min(lo, glm::vec2(p));
            hi = glm::max(hi, glm::vec2(p));
        }
    }
    lo = glm::clamp(lo, glm::vec2(0.0f), glm::vec2(1280, 720));
    hi = glm::clamp(hi, glm::vec2(0.0f), glm::vec2(1280, 720));
    return (hi.x - lo.x) * (hi.y - lo.y) / (1280.0f * 720.0f);
}

glm::vec3 cellCentre(const Maze& maze, int row, int column) {
    return {maze.cellSize() * static_cast<float>(column), 0.05f,
            -maze.cellSize() * static_cast<float>(row)};
}
}  // namespace

// Walking the real level at a boss level, with the stick weaving so the hero turns into
// corners and along walls and the monsters close in: at no frame is the camera inside a
// wall or a monster, nothing stands between it and the hero, and a hero in view stays low.
TEST(FollowCamera, NeverInsideAWallOrMonsterWhileWalking) {
    Level level(10, true);
    Joystick& stick = *level.scene->findObjectOfType<Joystick>();
    int moved = 0;
    for (int i = 0; i < 1500; ++i) {
        float t = static_cast<float>(i) * 0.02f;
        stick.setInjected(glm::vec2(std::sin(t * 0.7f) * 0.9f, 0.8f + 0.2f * std::sin(t * 1.3f)));
        level.game.frames(1);
        std::string why = level.spoilt();
        ASSERT_TRUE(why.empty()) << "frame " << i << ": " << why;
        const CameraClearance& c = *level.clearance;
        if (c.lift() > 0.05f || c.distance() < c.wantedDistance() - 0.2f) ++moved;
    }
    EXPECT_GT(moved, 0) << "the walk never brought a wall or a monster behind the hero";
}

// With its back to a wall the hero's camera rises over it and keeps the hero in view; a
// camera that may not rise comes in to the near side of the wall instead, hides the hero
// once it is that close to its head, and goes back out, without a jump, when the way is clear.
TEST(FollowCamera, RisesOverAWallBehindTheHeroOrComesInFrontOfIt) {
    Level level(10, false);
    WallSide side = someWallSide(*level.maze, 7);
    ASSERT_GE(side.row, 0);
    glm::vec3 centre = cellCentre(*level.maze, side.row, side.column);
    const float wall = level.maze->cellSize() * 0.5f - 0.05f;  // its face from the centre
    glm::vec3 at = centre + side.outward * (wall - 0.35f);
    auto backToTheWall = [&] {
        level.hero->transform().setPosition(at);
        level.hero->transform().lookAt(at - side.outward);
    };
    backToTheWall();
    level.game.frames(40);
    EXPECT_EQ(level.spoilt(), "");
    EXPECT_GT(level.clearance->lift(), 0.3f);
    EXPECT_FALSE(level.clearance->heroHidden());

    level.clearance->maxLift = 0.0f;
    level.hero->transform().setPosition(centre);  // out and back, so the camera starts low
    level.game.frames(40);
    backToTheWall();
    level.game.frames(2);
    EXPECT_EQ(level.spoilt(), "");
    EXPECT_LT(glm::dot(level.cameraAt() - centre, side.outward), wall - kNearReach);
    EXPECT_LT(level.clearance->distance(), level.clearance->wantedDistance() - 1.0f);
    EXPECT_TRUE(level.clearance->heroHidden());
    for (MeshRenderer* r : level.hero->getComponentsInChildren<MeshRenderer>())
        EXPECT_FALSE(r->enabled()) << r->gameObject().name() << " shows in front of the lens";

    // Into the middle of the cell, facing the wall: the camera eases back out, a little a
    // frame, and the hero shows again.
    level.hero->transform().setPosition(centre);
    level.hero->transform().lookAt(centre + side.outward);
    float last = level.clearance->distance();
    for (int i = 0; i < 60; ++i) {
        level.game.frames(1);
        EXPECT_LE(level.clearance->distance() - last,
                  level.clearance->easeOutSpeed * 0.02f + 1e-4f);
        last = level.clearance->distance();
    }
    EXPECT_NEAR(level.clearance->distance(), level.clearance->wantedDistance(), 1e-3f);
    EXPECT_FALSE(level.clearance->heroHidden());
    EXPECT_EQ(level.spoilt(), "");
}

// A boss near the hero, behind it or in front at the distance it stops at, is looked down
// on: the camera rises clear of it and the boss covers well under a third of the picture.
TEST(FollowCamera, FramesABossFromAbove) {
    Level level(10, false);
    level.maze->PlayingGame = false;  // monsters stand where they are put
    WallSide side = someWallSide(*level.maze, 7);
    glm::vec3 centre = cellCentre(*level.maze, side.row, side.column);
    level.hero->transform().setPosition(centre);
    level.hero->transform().lookAt(centre + side.outward);
    level.game.frames(30);
    EXPECT_LT(level.clearance->lift(), 0.05f);

    GameObject& boss = level.scene->instantiate(*level.maze->boss, centre - side.outward * 1.3f,
                                                glm::quat(1, 0, 0, 0));
    level.game.frames(30);
    EXPECT_EQ(level.spoilt(), "");
    EXPECT_NEAR(level.clearance->lift(), level.clearance->maxLift, 1e-3f);

    const NavAgent& agent = *boss.getComponent<NavAgent>();
    boss.transform().setPosition(centre + side.outward * agent.stoppingDistance);
    boss.transform().lookAt(centre);
    level.game.frames(30);
    EXPECT_EQ(level.spoilt(), "");
    EXPECT_FALSE(level.clearance->heroHidden());
    EXPECT_LT(screenShare(*level.camera, boss), 0.3f);
}

// How near the lens the boxes of a monster's shown meshes come.
float nearestShownPart(const Camera& camera, const GameObject& monster) {
    const glm::vec3 eye = camera.transform().position();
    float nearest = 1e9f;
    for (MeshRenderer* r : monster.getComponentsInChildren<MeshRenderer>()) {
        if (!r->enabled()) continue;
        const glm::mat4 world = r->transform().localToWorldMatrix();
        const glm::vec3 a = r->mesh->boundsMin(), b = r->mesh->boundsMax();
        glm::vec3 lo(1e9f), hi(-1e9f);
        for (int i = 0; i < 8; ++i) {
            glm::vec3 corner(i & 1 ? b.x : a.x, i & 2 ? b.y : a.y, i & 4 ? b.z : a.z);
            glm::vec3 w = glm::vec3(world * glm::vec4(corner, 1.0f));
            lo = glm::min(lo, w);
            hi = glm::max(hi, w);
        }
        nearest = std::min(nearest, glm::distance(eye, glm::clamp(eye, lo, hi)));
    }
    return nearest;
}

// A bat flying at the hero's head while the camera has come in close to it (a wall behind the
// hero): wherever round the head it is, no part of it is drawn near the lens, so no wing
// fills the view; once it is away it is drawn whole again.
TEST(FollowCamera, ABatAtTheHerosHeadNeverFillsTheView) {
    Level level(10, false);
    level.maze->PlayingGame = false;  // monsters stay where they are put
    level.clearance->maxLift = 0.0f;
    WallSide side = someWallSide(*level.maze, 7);
    ASSERT_GE(side.row, 0);
    glm::vec3 centre = cellCentre(*level.maze, side.row, side.column);
    const float wall = level.maze->cellSize() * 0.5f - 0.05f;
    glm::vec3 at = centre + side.outward * (wall - 0.35f);
    level.hero->transform().setPosition(at);
    level.hero->transform().lookAt(at - side.outward);
    level.game.frames(40);
    ASSERT_TRUE(level.clearance->heroHidden());
    GameObject& bat = level.scene->instantiate(*level.maze->bat, at, glm::quat(1, 0, 0, 0));
    const size_t parts = bat.getComponentsInChildren<MeshRenderer>().size();
    // Heights about the head; from a little behind the camera to half a metre ahead of it.
    for (float up : {0.6f, 0.9f, 1.2f}) {
        for (float ahead : {-0.2f, 0.0f, 0.3f, 0.6f}) {
            SCOPED_TRACE(std::to_string(up) + " up, " + std::to_string(ahead) + " ahead");
            glm::vec3 p = at - side.outward * ahead + glm::vec3(0, up, 0);
            bat.transform().setPosition(p);
            bat.transform().lookAt(p + side.outward);  // flying at the hero
            level.game.frames(2);
            EXPECT_GE(nearestShownPart(*level.camera, bat), level.clearance->nearDistance - 1e-3f);
        }
    }
    EXPECT_EQ(level.clearance->figuresHiddenNear(), 1);
    glm::vec3 away = at - side.outward * 2.5f + glm::vec3(0, 1.0f, 0);
    bat.transform().setPosition(away);
    level.game.frames(2);
    EXPECT_EQ(level.clearance->figuresHiddenNear(), 0);
    size_t shown = 0;
    for (MeshRenderer* r : bat.getComponentsInChildren<MeshRenderer>()) shown += r->enabled();
    EXPECT_EQ(shown, parts);
    EXPECT_EQ(level.spoilt(), "");
}

// A shake turns the view a little for a moment and leaves the camera where it was.
TEST(FollowCamera, ShakeTurnsTheViewBrieflyAndMovesNothing) {
    Level level(1, false);
    level.game.frames(30);  // the hero has settled on the floor
    glm::vec3 eye = level.cameraAt();
    glm::vec3 ahead = level.camera->transform().forward();
    level.clearance->shake(1.0f);
    float most = 0.0f;
    for (int i = 0; i < 10; ++i) {
        level.game.frames(1);
        EXPECT_LT(glm::distance(level.cameraAt(), eye), 1e-4f);
        most = std::max(most, glm::degrees(std::acos(std::min(
                                  1.0f, glm::dot(level.camera->transform().forward(), ahead)))));
    }
    EXPECT_GT(most, 0.5f);
    EXPECT_LT(most, 3.0f);
    level.game.frames(20);
    EXPECT_EQ(level.clearance->shaking(), 0.0f);
    EXPECT_GT(glm::dot(level.camera->transform().forward(), ahead), 0.99999f);
}
