#pragma once
// A perfect maze (every cell reachable by exactly one route) carved by the game's own carver
// and built from wall and floor boxes, for the physics and navigation tests. Cells are 2.5
// apart, cell (0, 0) centred on the origin, x along +X and z along +Z; the entrance is the
// -X side of cell (0, 0). Every cell side that is closed gets its own wall (a shared side gets
// two, one from each cell), as the game's level builder does.
#include <array>
#include <glm/glm.hpp>
#include <vector>

class Scene;

struct MazeFixture {
    static constexpr float kCell = 2.5f;
    static constexpr float kWallHeight = 1.5f;
    static constexpr float kWallThickness = 0.1f;

    struct Wall {
        glm::vec2 a, b;  // ends of the wall's centre line in XZ
    };

    int size = 0;
    // open[x][z][side], sides 0: +X, 1: +Z, 2: -X, 3: -Z.
    std::vector<std::vector<std::array<bool, 4>>> open;
    std::vector<Wall> walls;  // every standing wall placed in the scene
    int floorCount = 0;

    // Carves with the shared random generator seeded with seed, so a seed gives the same maze.
    static MazeFixture generate(int size, unsigned seed);
    // Creates the floors and walls on the given layers.
    void build(Scene& scene, int floorLayer = 0, int wallLayer = 0);

    static glm::vec3 cellCenter(int x, int z) { return {x * kCell, 0.0f, z * kCell}; }
    bool isOpen(int x, int z, int side) const { return open[x][z][side]; }
    // Whether the segment p-q (in XZ) crosses any standing wall's centre line.
    bool crossesWall(const glm::vec3& p, const glm::vec3& q) const;
};
