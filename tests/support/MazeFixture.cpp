/*
 * Carves a seeded maze into a table of open cell sides, then turns that table into floor and wall
 * boxes in a scene. generate fills size and open; build reads both and records the centre line of
 * each wall it places. crossesWall tests a path against those lines, so it finds nothing until
 * build has run.
 */
#include "tests/support/MazeFixture.h"

#include <glm/gtc/quaternion.hpp>

#include "level/MazeCarver.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"

namespace {
// X and Z steps towards each side, in the side order of open, so one index serves both tables.
constexpr int kDx[4] = {1, 0, -1, 0};
constexpr int kDz[4] = {0, 1, 0, -1};

float cross2(glm::vec2 a, glm::vec2 b) {
    return a.x * b.y - a.y * b.x;
}

bool segmentsCross(glm::vec2 p, glm::vec2 q, glm::vec2 a, glm::vec2 b) {
    // Solves p + t*r = a + u*s. For (0,0)-(2,0) against (1,-1)-(1,1), d is 4 and t and u are both
    // 2/4 = 0.5, so they cross.
    glm::vec2 r = q - p, s = b - a;
    float d = cross2(r, s);
    // Parallel segments have no single crossing point and count as not crossing, even when they
    // overlap.
    if (std::abs(d) < 1e-9f) return false;
    float t = cross2(a - p, s) / d;
    float u = cross2(a - p, r) / d;
    // The bounds are strict, so merely touching an end is no crossing.
    return t > 0.0f && t < 1.0f && u > 0.0f && u < 1.0f;
}
}  // namespace

MazeFixture MazeFixture::generate(int size, unsigned seed) {
    MazeFixture m;
    m.size = size;
    m.open.assign(static_cast<size_t>(size),
                  std::vector<std::array<bool, 4>>(static_cast<size_t>(size)));
    Random::seed(seed);
    const CarvedMaze carved = carveMaze(size, size);
    // Cell (x, z) is the carved cell in row z, column x: +X is its right side, +Z its down.
    for (int x = 0; x < size; ++x) {
        for (int z = 0; z < size; ++z) {
            const CarvedCell& c = carved.at(z, x);
            m.open[x][z] = {c.right, c.down, c.left, c.up};
        }
    }
    return m;
}

void MazeFixture::build(Scene& scene, int floorLayer, int wallLayer) {
    Scene::BuildScope scope(scene);
    walls.clear();
    for (int x = 0; x < size; ++x) {
        for (int z = 0; z < size; ++z) {
            glm::vec3 c = cellCenter(x, z);
            GameObject& floor = scene.createObject("Floor");
            floor.setLayer(floorLayer);
            // The box is 0.1 thick, so lowering its centre by 0.05 puts the walking surface at y =
            // 0.
            floor.transform().setPosition(c - glm::vec3(0, 0.05f, 0));
            floor.transform().setLocalScale({kCell, 0.1f, kCell});
            floor.addComponent<BoxCollider>();
            ++floorCount;
            for (int s = 0; s < 4; ++s) {
                if (open[x][z][s]) continue;
                glm::vec3 side(kDx[s] * kCell * 0.5f, 0, kDz[s] * kCell * 0.5f);
                GameObject& wall = scene.createObject("Wall");
                wall.setLayer(wallLayer);
                wall.transform().setPosition(c + side + glm::vec3(0, kWallHeight * 0.5f, 0));
                // A wall runs across its side: along X for the +Z and -Z sides.
                wall.transform().setEulerAngles({0, kDx[s] != 0 ? 90.0f : 0.0f, 0});
                wall.transform().setLocalScale({kCell, kWallHeight, kWallThickness});
                wall.addComponent<BoxCollider>();
                glm::vec2 mid(c.x + side.x, c.z + side.z);
                glm::vec2 along =
                    kDx[s] != 0 ? glm::vec2(0, kCell * 0.5f) : glm::vec2(kCell * 0.5f, 0);
                // For side 0 of cell (0, 0), mid is (1.25, 0) and the ends are (1.25, -1.25) and
                // (1.25, 1.25).
                walls.push_back({mid - along, mid + along});
            }
        }
    }
}

bool MazeFixture::crossesWall(const glm::vec3& p, const glm::vec3& q) const {
    glm::vec2 a(p.x, p.z), b(q.x, q.z);
    for (const Wall& w : walls) {
        if (segmentsCross(a, b, w.a, w.b)) return true;
    }
    return false;
}
