/*
 * Turns a carved grid into scene objects with box colliders, a floor per cell and a wall per
 * closed side. The counts add to what the struct already holds, so use a fresh BenchMaze for each
 * build.
 */
#include "bench/physics/BenchMaze.h"

#include "level/MazeCarver.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"

namespace {
// Indexed by side in the same order as sides[] in build: 2 is (-1, 0), matching c.left.
constexpr int kDx[4] = {1, 0, -1, 0};
constexpr int kDz[4] = {0, 1, 0, -1};
}  // namespace

void BenchMaze::build(Scene& scene, int n, unsigned seed) {
    size = n;
    Random::seed(seed);
    const CarvedMaze carved = carveMaze(n, n);
    // Cell (x, z) is the carved cell in row z, column x: its sides +X, +Z, -X, -Z are the
    // carved right, down, left and up.
    auto open = [&carved](int x, int z, int s) {
        const CarvedCell& c = carved.at(z, x);
        const bool sides[4] = {c.right, c.down, c.left, c.up};
        return sides[s];
    };

    Scene::BuildScope scope(scene);
    for (int x = 0; x < n; ++x) {
        for (int z = 0; z < n; ++z) {
            glm::vec3 c = cellCenter(x, z);
            GameObject& floor = scene.createObject("Floor");
            floor.transform().setPosition(c - glm::vec3(0, 0.05f, 0));
            floor.transform().setLocalScale({kCell, 0.1f, kCell});
            floor.addComponent<BoxCollider>();
            ++floors;
            for (int s = 0; s < 4; ++s) {
                if (open(x, z, s)) continue;
                GameObject& wall = scene.createObject("Wall");
                wall.transform().setPosition(
                    c + glm::vec3(kDx[s] * kCell * 0.5f, 0.75f, kDz[s] * kCell * 0.5f));
                // The scale below makes a wall long in X, so those on the X sides turn to run
                // along Z: side 0 of cell (0, 0) is centred at (1.25, 0.75, 0) and turned 90
                // degrees.
                wall.transform().setEulerAngles({0, kDx[s] != 0 ? 90.0f : 0.0f, 0});
                wall.transform().setLocalScale({kCell, 1.5f, 0.1f});
                wall.addComponent<BoxCollider>();
                ++walls;
            }
        }
    }
}
