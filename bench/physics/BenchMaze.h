#pragma once
// A 21 x 21 perfect maze scene for the physics and navigation benchmarks: floor tiles 2.5
// apart, each cell's closed sides as their own thin wall (shared sides twice), one border
// wall left out as the exit, as the level builder lays them out (441 floors, 883 walls).
#include <glm/glm.hpp>
#include <vector>

class Scene;

struct BenchMaze {
    static constexpr float kCell = 2.5f;
    int size = 0;
    int floors = 0;
    int walls = 0;

    // Randomised depth-first carving; the same seed gives the same maze.
    void build(Scene& scene, int size, unsigned seed);
    static glm::vec3 cellCenter(int x, int z) { return {x * kCell, 0.0f, z * kCell}; }
};
