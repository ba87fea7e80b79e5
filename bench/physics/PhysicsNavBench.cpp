// What physics and navigation cost in a 21 x 21 maze: building the navigation mesh, and one
// second of play (50 fixed steps) with the player's body and 37 monsters chasing it.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>

#include "bench/physics/BenchMaze.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavSurface.h"
#include "platform/nav/NavWorld.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"

namespace {
struct MazeEngine {
    Engine engine;
    BenchMaze maze;
    NavSurface* surface = nullptr;

    explicit MazeEngine(std::function<void(Scene&)> extra = {}) {
        engine.scenes().registerScene("Bench", 0, [this, extra](Scene& s) {
            maze.build(s, 21, 11);
            surface = &s.createObject("Nav").addComponent<NavSurface>();
            if (extra) extra(s);
        });
        engine.scenes().openNow("Bench");
    }
    Scene& scene() { return *engine.scene(); }
};

// A character's capsule; the player's carries a body, a monster's is a bare collider that
// its agent moves (as the level's monsters are built).
GameObject& addCapsule(Scene& s, const char* name, glm::vec3 foot, bool body) {
    GameObject& o = s.createObject(name);
    o.transform().setPosition(foot + glm::vec3(0, 0.9f, 0));
    auto& cap = o.addComponent<CapsuleCollider>();
    cap.radius = 0.35f;
    cap.height = 1.8f;
    if (body) o.addComponent<Rigidbody>().freezeRotation = true;
    return o;
}
}  // namespace

// Arg 0: from the colliders' shapes (voxels); 1: from the grid of cells they lie on.
static void BM_NavMeshBuild21x21(benchmark::State& state) {
    LogCapture quiet;
    MazeEngine m;
    const bool fromGrid = state.range(0) != 0;
    for (auto _ : state) {
        bool ok = fromGrid
                      ? m.surface->buildNavMesh(NavGridLayout{glm::vec3(0.0f), BenchMaze::kCell})
                      : m.surface->buildNavMesh();
        benchmark::DoNotOptimize(ok);
    }
    state.counters["floors"] = m.maze.floors;
    state.counters["walls"] = m.maze.walls;
    state.counters["polys"] = m.scene().system<NavWorld>().polygonCount();
}
BENCHMARK(BM_NavMeshBuild21x21)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The player walks the route to the exit by setting its position (as the character code
// does); every monster asks for the player's position each frame.
static void BM_OneSecondOfPlay21x21(benchmark::State& state) {
    LogCapture quiet;
    GameObject* player = nullptr;
    std::vector<NavAgent*> monsters;
    MazeEngine m([&](Scene& s) {
        player = &addCapsule(s, "Player", BenchMaze::cellCenter(0, 0), true);
        std::mt19937 rng(5);
        std::uniform_int_distribution<int> cell(3, 20);
        for (int i = 0; i < 37; ++i) {
            GameObject& o =
                addCapsule(s, "Monster", BenchMaze::cellCenter(cell(rng), cell(rng)), false);
            auto& agent = o.addComponent<NavAgent>();
            agent.speed = 3.0f;
            agent.radius = 0.35f;
            agent.height = 1.8f;
            agent.baseOffset = 0.9f;
            monsters.push_back(&agent);
        }
    });
    m.surface->buildNavMesh();
    NavWorld& nav = m.scene().system<NavWorld>();
    std::vector<glm::vec3> route =
        nav.findPath(player->transform().position(), BenchMaze::cellCenter(20, 20));
    size_t next = 1;
    auto walk = [&](float dt) {
        if (next >= route.size()) {  // at the exit: walk back to the start
            route = nav.findPath(player->transform().position(), BenchMaze::cellCenter(0, 0));
            next = 1;
            if (route.size() < 2) return;
        }
        glm::vec3 p = player->transform().position();
        glm::vec3 to(route[next].x, p.y, route[next].z);
        glm::vec3 d = to - p;
        float step = 5.0f * dt;
        if (glm::length(d) <= step) {
            ++next;
            player->transform().setPosition(to);
        } else {
            player->transform().setPosition(p + d / glm::length(d) * step);
        }
    };
    m.engine.runFrames(5, 0.02f);
    for (auto _ : state) {
        for (int i = 0; i < 50; ++i) {
            walk(0.02f);
            glm::vec3 target = player->transform().position();
            for (NavAgent* a : monsters) a->setDestination(target);
            m.engine.frame(0.02f);
        }
    }
    state.counters["agents"] = static_cast<double>(monsters.size());
}
BENCHMARK(BM_OneSecondOfPlay21x21)->Unit(benchmark::kMillisecond);
