#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "level/Maze.h"
#include "platform/nav/NavSurface.h"
#include "platform/nav/NavWorld.h"
#include "platform/store/Prefs.h"
#include "tests/support/GameRun.h"
#include "vocab/SaveKeys.h"
#include "vocab/Scenes.h"
#include "vocab/Tags.h"

namespace {
float cross2(glm::vec2 a, glm::vec2 b) {
    return a.x * b.y - a.y * b.x;
}
float segmentDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    glm::vec2 ab = b - a;
    float k = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
    return glm::distance(p, a + ab * k);
}
// The closest two segments come, or 0 when they cross.
float segmentsDistance(glm::vec2 p, glm::vec2 q, glm::vec2 a, glm::vec2 b) {
    float d1 = cross2(q - p, a - p), d2 = cross2(q - p, b - p);
    float d3 = cross2(b - a, p - a), d4 = cross2(b - a, q - a);
    if (((d1 > 0) != (d2 > 0)) && ((d3 > 0) != (d4 > 0))) return 0.0f;
    return std::min({segmentDistance(p, a, b), segmentDistance(q, a, b), segmentDistance(a, p, q),
                     segmentDistance(b, p, q)});
}

float lengthOf(const std::vector<glm::vec3>& path) {
    float d = 0.0f;
    for (size_t i = 1; i < path.size(); ++i) d += glm::distance(path[i - 1], path[i]);
    return d;
}

// The maze level after its first frame, in which it set itself up and built its mesh.
struct LevelNav {
    GameRun game;
    Scene* scene = nullptr;
    NavSurface* surface = nullptr;
    std::vector<glm::vec3> floors;
    std::vector<std::vector<glm::vec3>> paths;

    LevelNav(int level, unsigned seed) {
        Prefs::setInt(savekey::kLevelnow, level);
        scene = &game.open(scene::kMazeLevel, seed);
        game.frames(1);
        surface = scene->findObjectOfType<NavSurface>(true);
        for (GameObject* f : scene->findGameObjectsWithTag(tag::kFloor))
            floors.push_back(f->transform().position());
    }
    // Where the standing walls are: each one's centre line in XZ.
    std::vector<std::pair<glm::vec2, glm::vec2>> walls() const {
        std::vector<std::pair<glm::vec2, glm::vec2>> out;
        for (GameObject* w : scene->findGameObjectsWithTag(tag::kLevelPart)) {
            if (w->isDestroyMarked()) continue;
            glm::vec3 c = w->transform().position();
            glm::vec3 along = w->transform().right() * (w->transform().lossyScale().x * 0.5f);
            out.push_back({{c.x - along.x, c.z - along.z}, {c.x + along.x, c.z + along.z}});
        }
        return out;
    }
    // The length of the route between each pair of floor centres; -1 where none is found.
    std::vector<float> routes(const std::vector<std::pair<int, int>>& pairs) {
        NavWorld& nav = scene->system<NavWorld>();
        std::vector<float> out;
        for (auto [a, b] : pairs) {
            auto path =
                nav.findPath(floors[static_cast<size_t>(a)], floors[static_cast<size_t>(b)]);
            bool arrives =
                !path.empty() && glm::distance(path.back(), floors[static_cast<size_t>(b)]) < 0.05f;
            out.push_back(arrives ? lengthOf(path) : -1.0f);
            paths.push_back(path);
        }
        return out;
    }
};

// The closest any route comes to a standing wall's centre line.
float closestToWalls(const std::vector<std::vector<glm::vec3>>& paths,
                     const std::vector<std::pair<glm::vec2, glm::vec2>>& walls) {
    float closest = 2.0f;
    for (const auto& path : paths) {
        for (size_t k = 1; k < path.size(); ++k) {
            glm::vec2 p(path[k - 1].x, path[k - 1].z), q(path[k].x, path[k].z);
            glm::vec2 lo = glm::min(p, q) - closest, hi = glm::max(p, q) + closest;
            for (const auto& [a, b] : walls) {
                glm::vec2 wlo = glm::min(a, b), whi = glm::max(a, b);
                if (whi.x < lo.x || wlo.x > hi.x || whi.y < lo.y || wlo.y > hi.y) continue;
                closest = std::min(closest, segmentsDistance(p, q, a, b));
            }
        }
    }
    return closest;
}
}  // namespace

// The level's mesh comes from the grid's own polygons. Monsters must route on it as well as on
// the voxel mesh of the same colliders: the same routes exist, none is longer, none comes
// closer to a wall than the radius allows. (The grid keeps to the walls' true 0.1 thickness;
// voxels 0.2 wide widen them, so its routes run a little shorter.)
TEST(MazeNavMesh, GridRoutesMatchTheVoxelBuildOfTheSameMaze) {
    const struct {
        int level;
        unsigned seed;
    } cases[] = {{1, 3}, {7, 5}, {24, 7}, {48, 11}, {48, 12}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " seed " << c.seed);
        LevelNav level(c.level, c.seed);
        ASSERT_TRUE(level.surface->lastBuiltFromGrid());
        int n = static_cast<int>(level.floors.size());
        std::vector<std::pair<int, int>> pairs;
        for (int b = 0; b < n; ++b) pairs.push_back({0, b});  // from the porch to every cell
        std::mt19937 rng(c.seed);
        std::uniform_int_distribution<int> any(0, n - 1);
        for (int i = 0; i < 200; ++i) pairs.push_back({any(rng), any(rng)});
        const auto walls = level.walls();
        std::vector<float> grid = level.routes(pairs);
        float gridClosest = closestToWalls(level.paths, walls);
        level.paths.clear();
        ASSERT_TRUE(level.surface->buildNavMesh());
        ASSERT_FALSE(level.surface->lastBuiltFromGrid());
        std::vector<float> voxel = level.routes(pairs);
        float voxelClosest = closestToWalls(level.paths, walls);
        double sumGrid = 0, sumVoxel = 0, longest = -1e9;
        for (size_t i = 0; i < pairs.size(); ++i) {
            ASSERT_GE(voxel[i], 0.0f) << "no voxel route for pair " << i;
            ASSERT_GE(grid[i], 0.0f) << "no grid route for pair " << i;
            sumGrid += grid[i];
            sumVoxel += voxel[i];
            longest = std::max(longest, static_cast<double>(grid[i] - voxel[i]));
        }
        // Measured: the grid's routes run 1.5 to 3 % shorter overall, none more than a chord
        // longer, and keep 0.40 from a wall's centre line (chords round the wall ends cut into
        // the 0.45 a little); voxel routes come to 0.24.
        EXPECT_LE(longest, 0.25) << "a grid route is longer than the voxel one";
        EXPECT_GT(sumGrid / sumVoxel, 0.95);
        EXPECT_LE(sumGrid / sumVoxel, 1.0);
        EXPECT_GE(gridClosest, 0.38f);
        EXPECT_LE(voxelClosest, gridClosest);
    }
}
