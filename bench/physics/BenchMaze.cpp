#include "bench/physics/BenchMaze.h"

#include <array>
#include <random>

#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"

namespace {
constexpr int kDx[4] = {1, 0, -1, 0};
constexpr int kDz[4] = {0, 1, 0, -1};
}  // namespace

void BenchMaze::build(Scene& scene, int n, unsigned seed) {
    size = n;
    std::vector<std::array<bool, 4>> open(static_cast<size_t>(n * n), {false, false, false, false});
    std::vector<bool> seen(static_cast<size_t>(n * n), false);
    auto at = [n](int x, int z) { return static_cast<size_t>(x * n + z); };
    std::mt19937 rng(seed);
    std::vector<glm::ivec2> stack{{0, 0}};
    seen[0] = true;
    while (!stack.empty()) {
        glm::ivec2 c = stack.back();
        int options[4], count = 0;
        for (int s = 0; s < 4; ++s) {
            int x = c.x + kDx[s], z = c.y + kDz[s];
            if (x >= 0 && z >= 0 && x < n && z < n && !seen[at(x, z)]) options[count++] = s;
        }
        if (count == 0) {
            stack.pop_back();
            continue;
        }
        int s = options[std::uniform_int_distribution<int>(0, count - 1)(rng)];
        int x = c.x + kDx[s], z = c.y + kDz[s];
        open[at(c.x, c.y)][static_cast<size_t>(s)] = true;
        open[at(x, z)][static_cast<size_t>((s + 2) % 4)] = true;
        seen[at(x, z)] = true;
        stack.push_back({x, z});
    }
    open[at(n - 1, n - 1)][0] = true;  // the exit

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
                if (open[at(x, z)][static_cast<size_t>(s)]) continue;
                GameObject& wall = scene.createObject("Wall");
                wall.transform().setPosition(
                    c + glm::vec3(kDx[s] * kCell * 0.5f, 0.75f, kDz[s] * kCell * 0.5f));
                wall.transform().setEulerAngles({0, kDx[s] != 0 ? 90.0f : 0.0f, 0});
                wall.transform().setLocalScale({kCell, 1.5f, 0.1f});
                wall.addComponent<BoxCollider>();
                ++walls;
            }
        }
    }
}
