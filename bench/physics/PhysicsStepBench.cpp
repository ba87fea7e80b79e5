// What the physics world alone costs in a 21 x 21 maze laid out as the level does (pieces
// under one maze root): one second of play (50 fixed steps) with the player's body walking
// by position, 37 monster capsules (colliders without a body, moved every frame as the crowd
// moves them) and a few pickup triggers; and a burst of ray casts and sphere overlaps.
#include <benchmark/benchmark.h>

#include <cmath>

#include "bench/physics/BenchMaze.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace {
struct PhysicsMaze {
    Engine engine;
    BenchMaze maze;
    GameObject* player = nullptr;
    std::vector<GameObject*> monsters;

    PhysicsMaze() {
        engine.scenes().registerScene("Bench", 0, [this](Scene& s) {
            maze.build(s, 21, 11);
            GameObject& root = s.createObject("Maze");
            for (const auto& o : s.objects()) {
                if (o.get() != &root) o->transform().setParent(&root.transform(), true);
            }
            Scene::BuildScope scope(s);
            player = &capsule(s, "Player", BenchMaze::cellCenter(0, 0));
            player->addComponent<Rigidbody>().freezeRotation = true;
            for (int i = 0; i < 37; ++i) {
                monsters.push_back(
                    &capsule(s, "Monster", BenchMaze::cellCenter(3 + i % 17, 3 + i / 17 * 5)));
            }
            for (int i = 0; i < 8; ++i) {
                GameObject& p = s.createObject("Pickup");
                p.transform().setPosition(BenchMaze::cellCenter(i * 2, 1) + glm::vec3(0, 0.6f, 0));
                auto& t = p.addComponent<SphereCollider>();
                t.radius = 0.6f;
                t.isTrigger = true;
            }
        });
        engine.scenes().openNow("Bench");
    }

    static GameObject& capsule(Scene& s, const char* name, glm::vec3 foot) {
        GameObject& o = s.createObject(name);
        o.transform().setPosition(foot);
        auto& c = o.addComponent<CapsuleCollider>();
        c.radius = 0.35f;
        c.height = 1.8f;
        c.center = {0, 0.9f, 0};
        return o;
    }
};
}  // namespace

static void BM_PhysicsOneSecond21x21(benchmark::State& state) {
    LogCapture quiet;
    PhysicsMaze m;
    m.engine.runFrames(5, 0.02f);
    float t = 0.0f;
    for (auto _ : state) {
        for (int i = 0; i < 50; ++i) {
            t += 0.02f;
            // The player pushes along its corridor at 5 units per second, into walls too.
            Transform& p = m.player->transform();
            p.setPosition(p.position() +
                          glm::vec3(std::cos(t), 0, std::sin(t * 0.7f)) * (5.0f * 0.02f));
            for (size_t k = 0; k < m.monsters.size(); ++k) {
                Transform& mt = m.monsters[k]->transform();
                float a = t + static_cast<float>(k);
                mt.setPosition(mt.position() + glm::vec3(std::cos(a), 0, std::sin(a)) * 0.06f);
            }
            m.engine.frame(0.02f);
        }
    }
    state.counters["colliders"] = m.engine.scene()->system<PhysicsWorld>().colliderCount();
}
BENCHMARK(BM_PhysicsOneSecond21x21)->Unit(benchmark::kMillisecond);

static void BM_PhysicsQueries21x21(benchmark::State& state) {
    LogCapture quiet;
    PhysicsMaze m;
    m.engine.runFrames(2, 0.02f);
    for (auto _ : state) {
        int hits = 0;
        for (int i = 0; i < 100; ++i) {
            float a = static_cast<float>(i) * 0.37f;
            RaycastHit hit;
            hits +=
                Physics::raycast({1.25f, 1.0f, 1.25f}, {std::cos(a), 0, std::sin(a)}, 30.0f, hit);
            hits += static_cast<int>(
                Physics::overlapSphere(BenchMaze::cellCenter(i % 21, i / 21), 2.0f).size());
        }
        benchmark::DoNotOptimize(hits);
    }
    state.SetItemsProcessed(state.iterations() * 200);
}
BENCHMARK(BM_PhysicsQueries21x21)->Unit(benchmark::kMicrosecond);
