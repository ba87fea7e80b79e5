#pragma once
// A 21 x 21 perfect maze scene for the physics and navigation benchmarks, carved by the game's
// own carver: floor tiles 2.5 apart, each cell's closed sides as their own thin wall (shared
// sides twice), the entrance left out, as the level builder lays them out (441 floors, 883
// walls).
#include <glm/glm.hpp>
#include <vector>

class Scene;

struct BenchMaze {
    static constexpr float kCell = 2.5f;
    int size = 0;
    int floors = 0;
    int walls = 0;

    // Carves with the shared random generator seeded with seed: a seed gives the same maze.
    void build(Scene& scene, int size, unsigned seed);
    static glm::vec3 cellCenter(int x, int z) { return {x * kCell, 0.0f, z * kCell}; }
};
