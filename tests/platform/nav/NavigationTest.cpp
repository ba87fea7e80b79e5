/*
 * Builds navigation meshes over mazes and small hand-made floors, then checks the routes found on
 * them and the agents that walk them. A scene is filled with colliders and a surface first, the
 * mesh is built from these, and only then can routes be asked for or agents move. Where it
 * matters, a test runs twice, with the mesh built from the colliders' shapes and from the grid of
 * cells. Agents are watched frame by frame, so that a wall crossed on the way is noticed even if
 * the goal is reached.
 */
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavSurface.h"
#include "platform/nav/NavWorld.h"
#include "platform/physics/BoxCollider.h"
#include "tests/support/MazeFixture.h"
#include "tests/support/TestWorld.h"

namespace {

// Sums the straight pieces between neighbouring points; an empty path or a single point gives 0.
float lengthOf(const std::vector<glm::vec3>& path) {
    float d = 0.0f;
    for (size_t i = 1; i < path.size(); ++i) d += glm::distance(path[i - 1], path[i]);
    return d;
}

// Puts a generated maze and a surface into a test world, but builds no mesh until build() is
// called. The world is declared last and so is destroyed first, while the maze is still there;
// surface points into the world's scene and is valid only as long as that is.
struct MazeWorld {
    MazeFixture maze;
    NavSurface* surface = nullptr;
    std::unique_ptr<TestWorld> world;

    MazeWorld(int size, unsigned seed) : maze(MazeFixture::generate(size, seed)) {
        world = std::make_unique<TestWorld>([this](Scene& s) {
            maze.build(s);
            surface = &s.createObject("Nav").addComponent<NavSurface>();
        });
    }
    NavWorld& nav() { return world->scene().system<NavWorld>(); }
    // The mesh from the colliders' shapes, or from the grid of cells they lie on.
    bool build(bool fromGrid) {
        bool ok = fromGrid
                      ? surface->buildNavMesh(NavGridLayout{glm::vec3(0.0f), MazeFixture::kCell})
                      : surface->buildNavMesh();
        // A grid build can fall back to the shapes and still succeed, so the way it was built is
        // checked apart from the result. Otherwise a grid run could quietly test the shapes twice.
        EXPECT_EQ(surface->lastBuiltFromGrid(), fromGrid);
        return ok;
    }
};

TEST(NavSurface, SmallMazeConnectsEveryCellAndNoRouteCrossesAWall) {
    for (bool fromGrid : {false, true}) {
        SCOPED_TRACE(fromGrid ? "grid" : "shapes");
        MazeWorld w(5, 7);
        ASSERT_TRUE(w.build(fromGrid));
        EXPECT_EQ(w.maze.floorCount, 25);
        for (int x = 0; x < 5; ++x) {
            for (int z = 0; z < 5; ++z) {
                SCOPED_TRACE(testing::Message() << "cell " << x << "," << z);
                glm::vec3 to = MazeFixture::cellCenter(x, z);
                auto path = w.nav().findPath(MazeFixture::cellCenter(0, 0), to);
                // One point is enough, because the first target is the start cell itself.
                ASSERT_GE(path.size(), 1u);
                // Only x and z are compared; the height of the route's points is left out.
                EXPECT_LT(
                    glm::distance(glm::vec2(path.back().x, path.back().z), glm::vec2(to.x, to.z)),
                    0.05f);
                for (size_t i = 1; i < path.size(); ++i)
                    EXPECT_FALSE(w.maze.crossesWall(path[i - 1], path[i]));
                // Neighbours: an open side is a straight step, a closed one a detour.
                for (int side : {0, 1}) {
                    // Side 0 leads to the next cell along x, side 1 to the next along z. These two
                    // are enough: the other two sides of a cell are met from its neighbours.
                    int nx = x + (side == 0), nz = z + (side == 1);
                    if (nx >= 5 || nz >= 5) continue;
                    auto step = w.nav().findPath(to, MazeFixture::cellCenter(nx, nz));
                    // Two different cells need at least a start and an end; without them the
                    // length below would be 0.
                    ASSERT_GE(step.size(), 2u);
                    if (w.maze.isOpen(x, z, side)) {
                        EXPECT_NEAR(lengthOf(step), MazeFixture::kCell, 0.05f);
                    } else {
                        // In a grid, the shortest way round a closed side passes two other cells,
                        // three cell lengths from centre to centre. Cutting corners makes it
                        // shorter, so the limit is set at half of that.
                        EXPECT_GT(lengthOf(step),
                                  1.5f * MazeFixture::kCell);  // round the wall, corners cut
                        for (size_t i = 1; i < step.size(); ++i)
                            EXPECT_FALSE(w.maze.crossesWall(step[i - 1], step[i]));
                    }
                }
            }
        }
    }
}

// The grid is used only when it stands for every collider; anything else (a turned wall, a
// crate in a cell, floors at two heights) builds from the shapes, and blocks as it should.
TEST(NavSurface, GridBuildTakesOnlyFloorsAndBorderWalls) {
    // Here grid says whether the grid build is expected to be used, and blocks whether the thing
    // cuts the way along the row of floors.
    struct Case {
        const char* what;
        glm::vec3 at, size;
        float yaw;
        bool grid, blocks;
    };
    // The border wall stands at x = 1.25, midway between tiles centred at 0 and 2.5. The crate
    // leaves 0.75 free on each side, expected to be too narrow to pass. The raised tile's top is
    // at 0.3 and the sill's at 0.2, low enough to step over, and the beam's underside is at 2.25,
    // high enough to walk under.
    const Case cases[] = {
        {"border wall", {1.25f, 0.75f, 0}, {0.1f, 1.5f, 2.5f}, 0, true, true},
        {"turned wall", {1.25f, 0.75f, 0}, {0.1f, 1.5f, 2.5f}, 30, false, true},
        {"crate", {2.5f, 0.5f, 0}, {1.0f, 1.0f, 1.0f}, 0, false, true},
        {"raised tile", {2.5f, 0.25f, 0}, {2.5f, 0.1f, 2.5f}, 0, false, false},
        {"low sill", {1.25f, 0.1f, 0}, {0.1f, 0.2f, 2.5f}, 0, false, false},
        {"beam overhead", {1.25f, 2.5f, 0}, {0.1f, 0.5f, 2.5f}, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NavSurface* surface = nullptr;
        TestWorld w([&](Scene& s) {
            for (int i = 0; i < 3; ++i) {
                GameObject& floor = s.createObject("Floor");
                // Half the thickness below zero, so the top of the floor is at y = 0.
                floor.transform().setPosition({i * 2.5f, -0.05f, 0});
                floor.addComponent<BoxCollider>().size = {2.5f, 0.1f, 2.5f};
            }
            GameObject& o = s.createObject("Thing");
            o.transform().setPosition(c.at);
            o.transform().setEulerAngles({0, c.yaw, 0});
            o.addComponent<BoxCollider>().size = c.size;
            surface = &s.createObject("Nav").addComponent<NavSurface>();
        });
        // Must succeed in every case, also where the grid cannot be used and the shapes are taken
        // instead.
        ASSERT_TRUE(surface->buildNavMesh(NavGridLayout{glm::vec3(0.0f), 2.5f}));
        EXPECT_EQ(surface->lastBuiltFromGrid(), c.grid);
        auto path = w.scene().system<NavWorld>().findPath({0, 0, 0}, {5, 0, 0});
        // The route has to begin and end at the points asked for; one that stops short of the goal
        // counts as blocked.
        bool through = path.size() >= 2 && glm::distance(path.front(), glm::vec3(0)) < 0.05f &&
                       glm::distance(path.back(), glm::vec3(5, 0, 0)) < 0.05f;
        EXPECT_EQ(through, !c.blocks);
    }
}

TEST(NavSurface, OnlyCollectedLayersBlock) {
    struct Case {
        int layer;
        float yaw;  // a turned wall goes through the triangle path, a square one as a box
        bool blocks;
    };
    // Walls on layer 0 are collected and block, those on layer 8 are left out. Each is tried
    // square and turned, so both ways a box can enter the mesh are covered.
    for (const Case& c :
         {Case{8, 0, false}, Case{0, 0, true}, Case{0, 30, true}, Case{8, 30, false}}) {
        SCOPED_TRACE(testing::Message() << "layer " << c.layer << " yaw " << c.yaw);
        NavSurface* surface = nullptr;
        TestWorld w([&](Scene& s) {
            GameObject& floor = s.createObject("Floor");
            floor.transform().setPosition({0, -0.05f, 0});
            floor.addComponent<BoxCollider>().size = {10, 0.1f, 10};
            GameObject& wall = s.createObject("Wall");
            wall.setLayer(c.layer);
            wall.transform().setPosition({0, 1, 0});
            wall.transform().setEulerAngles({0, c.yaw, 0});
            // Longer than the floor is wide, so there is no way round: turned by 30 degrees it
            // still spans 14 * cos 30 = 12.1 along x, against a floor of 10.
            wall.addComponent<BoxCollider>().size = {14, 2, 0.2f};
            surface = &s.createObject("Nav").addComponent<NavSurface>();
        });
        ASSERT_TRUE(surface->buildNavMesh());
        auto path = w.scene().system<NavWorld>().findPath({0, 0, -3}, {0, 0, 3});
        if (c.blocks) {
            EXPECT_TRUE(path.empty());
        } else {
            // Just the start and the end: a wall that is not collected must not even bend the
            // route, which is 6 long from z = -3 to z = 3.
            ASSERT_EQ(path.size(), 2u);
            EXPECT_NEAR(lengthOf(path), 6.0f, 0.05f);
        }
    }
}

TEST(NavAgent, ReachesTheFarEndOfALargeMazeWithoutCrossingWalls) {
    for (bool fromGrid : {false, true}) {
        SCOPED_TRACE(fromGrid ? "grid" : "shapes");
        // Made before the world, so that messages logged while the maze and the mesh are built are
        // captured too.
        LogCapture logs;
        MazeWorld w(21, 3);
        GameObject& runner = w.world->scene().createObject("Runner");
        runner.transform().setPosition(MazeFixture::cellCenter(0, 0));
        auto& agent = runner.addComponent<NavAgent>();
        agent.speed = 12.0f;
        agent.acceleration = 60.0f;
        agent.radius = 0.35f;
        // The agent exists before the mesh does and has to be on it by the time the destination is
        // set.
        ASSERT_TRUE(w.build(fromGrid));
        glm::vec3 goal = MazeFixture::cellCenter(20, 20);
        ASSERT_TRUE(agent.setDestination(goal));
        glm::vec3 last = runner.transform().position();
        bool crossed = false;
        // The condition also does the watching: each call checks the piece walked since the last
        // call, so a jump through a wall is caught as well as a slow crossing. Once set, crossed
        // stays set.
        bool arrived = w.world->runUntil(
            [&] {
                glm::vec3 now = runner.transform().position();
                crossed = crossed || w.maze.crossesWall(last, now);
                last = now;
                return glm::distance(now, goal) < 0.3f;
            },
            6000);
        EXPECT_TRUE(arrived) << "stopped at " << last.x << "," << last.z;
        EXPECT_FALSE(crossed);
        EXPECT_LT(agent.remainingDistance(), 0.3f);
        // A run that arrives but logs a warning or an error on the way still fails.
        for (const auto& e : logs.entries())
            EXPECT_EQ(e.level, LogLevel::Info) << e.tag << ": " << e.message;
    }
}

// A monster asks for the player's position every frame: the route follows the moving
// destination without crossing walls, and the agent catches up.
TEST(NavAgent, ChasesADestinationThatMovesEveryFrame) {
    MazeWorld w(9, 5);
    GameObject& chaser = w.world->scene().createObject("Chaser");
    chaser.transform().setPosition(MazeFixture::cellCenter(0, 0));
    auto& agent = chaser.addComponent<NavAgent>();
    agent.speed = 6.0f;
    agent.acceleration = 30.0f;
    agent.radius = 0.35f;
    ASSERT_TRUE(w.surface->buildNavMesh());
    // The prey runs away along the route to the far corner, a few turns ahead.
    std::vector<glm::vec3> route =
        w.nav().findPath(MazeFixture::cellCenter(0, 0), MazeFixture::cellCenter(8, 8));
    // The prey starts at the third point and heads for the fourth, so the route needs at least
    // four.
    ASSERT_GE(route.size(), 4u);
    size_t next = 3;
    glm::vec3 prey = route[2];
    glm::vec3 last = chaser.transform().position();
    bool crossed = false;
    bool caught = w.world->runUntil(
        [&] {
            if (next < route.size()) {  // the prey walks its route at 1.5 units per second
                glm::vec3 d = route[next] - prey;
                // 0.03 a call, which makes 1.5 units per second with one call per frame of 0.02 s.
                // The chaser may go four times as fast.
                float step = 1.5f * 0.02f;
                // Within one step of the corner the prey is put right on it and turns to the next.
                // This also keeps a zero distance out of the division below.
                if (glm::length(d) <= step) {
                    prey = route[next++];
                } else {
                    prey += d / glm::length(d) * step;
                }
            }
            // Set anew on every call, even when the prey has reached the end of its route and
            // stands still.
            agent.setDestination(prey);
            glm::vec3 now = chaser.transform().position();
            crossed = crossed || w.maze.crossesWall(last, now);
            last = now;
            return glm::distance(now, prey) < 0.5f;
        },
        3000);
    EXPECT_TRUE(caught) << "chaser at " << last.x << "," << last.z << ", prey at " << prey.x << ","
                        << prey.z;
    EXPECT_FALSE(crossed);
}

TEST(NavAgent, StoppedAgentStandsStillKeepsItsDestinationAndResumes) {
    NavAgent* agent = nullptr;
    TestWorld w([&](Scene& s) {
        GameObject& floor = s.createObject("Floor");
        floor.transform().setPosition({0, -0.05f, 0});
        floor.addComponent<BoxCollider>().size = {20, 0.1f, 20};
        s.createObject("Nav").addComponent<NavSurface>();
        GameObject& o = s.createObject("Agent");
        o.transform().setPosition({-6, 0, 0});
        agent = &o.addComponent<NavAgent>();
    });
    ASSERT_TRUE(w.scene().findObjectOfType<NavSurface>()->buildNavMesh());
    ASSERT_TRUE(agent->isOnNavMesh());
    glm::vec3 goal(6, 0, 0);
    // Stopped before it has a destination: the destination must be accepted all the same, but not
    // acted on.
    agent->setStopped(true);
    ASSERT_TRUE(agent->setDestination(goal));
    glm::vec3 start = agent->transform().position();
    w.frames(50);
    EXPECT_LT(glm::distance(agent->transform().position(), start), 1e-4f);

    agent->setStopped(false);
    w.frames(50);
    glm::vec3 moved = agent->transform().position();
    EXPECT_GT(moved.x, start.x + 1.0f);
    agent->setStopped(true);
    // Gives the stop two frames to take effect before the position to hold is read.
    w.frames(2);  // stops at once
    glm::vec3 held = agent->transform().position();
    w.frames(50);
    EXPECT_LT(glm::distance(agent->transform().position(), held), 1e-4f);
    EXPECT_LT(glm::length(agent->velocity()), 1e-4f);
    // Compared exactly: the destination comes back as it was given, through both stops.
    EXPECT_EQ(agent->destination(), goal);

    agent->setStopped(false);
    EXPECT_TRUE(
        w.runUntil([&] { return glm::distance(agent->transform().position(), goal) < 0.2f; }, 400));
}

TEST(NavAgent, AgentsPlacedBeforeTheMeshJoinItAndAvoidEachOther) {
    std::vector<NavAgent*> agents;
    TestWorld w([&](Scene& s) {
        GameObject& floor = s.createObject("Floor");
        floor.transform().setPosition({0, -0.05f, 0});
        floor.addComponent<BoxCollider>().size = {20, 0.1f, 20};
        s.createObject("Nav").addComponent<NavSurface>();
        // The two start 10 apart on the same line and each is sent to the other's place, so they
        // have to meet head-on.
        for (float x : {-5.0f, 5.0f}) {
            GameObject& o = s.createObject("Agent");
            o.transform().setPosition({x, 0, 0});
            agents.push_back(&o.addComponent<NavAgent>());
            agents.back()->setDestination({-x, 0, 0});  // no mesh yet: kept for later
        }
    });
    // Without a mesh the agents are on none; the destinations set above must still be followed
    // once it is built.
    EXPECT_FALSE(agents[0]->isOnNavMesh());
    ASSERT_TRUE(w.scene().findObjectOfType<NavSurface>()->buildNavMesh());
    // Any value above the starting distance of 10 will do, since the first call replaces it.
    float closest = 100.0f;
    w.runUntil(
        [&] {
            // Keeps the smallest distance seen over the whole run, as the agents are far apart
            // again at the end.
            closest = std::min(closest, glm::distance(agents[0]->transform().position(),
                                                      agents[1]->transform().position()));
            return agents[0]->transform().position().x > 4.8f &&
                   agents[1]->transform().position().x < -4.8f;
        },
        600);
    // The result of the run is not used; checking each agent shows which one failed to get across
    // in 600 frames.
    EXPECT_GT(agents[0]->transform().position().x, 4.8f);
    EXPECT_LT(agents[1]->transform().position().x, -4.8f);
    EXPECT_GT(closest, 0.7f);  // two radii of 0.5, less a little overlap the crowd allows
}

}  // namespace
