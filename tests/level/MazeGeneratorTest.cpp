#include <gtest/gtest.h>

#include "tests/level/BarePieces.h"

#include <queue>
#include <set>

#include "level/Maze.h"
#include "platform/core/Scene.h"
#include "tests/support/TestWorld.h"
#include "vocab/Tags.h"

namespace {
struct GeneratedMaze {
    TestWorld world;
    Maze* maze = nullptr;

    GeneratedMaze(int rows, int columns, unsigned seed) : world({}, seed) {
        GameObject& o = world.scene().createObject("Maze");
        o.setTag(tag::kMaze);
        maze = &o.addComponent<Maze>();
        giveBarePieces(*maze);
        maze->configureGrid(rows, columns, 2.5f);
        maze->GenerateGrid();
    }
    int count(const char* tag) const {
        int n = 0;
        for (Transform* c : maze->transform().children()) n += c->gameObject().tag() == tag;
        return n;
    }
};

bool standing(const Ref<GameObject>& wall) {
    return wall && wall->tag() == tag::kLevelPart;
}

// Cells joined through the standing walls, counted as edges of a graph.
int openPassages(const Maze& m) {
    int n = 0;
    for (int r = 0; r < m.rows(); ++r) {
        for (int c = 0; c < m.columns(); ++c) {
            const MazeCell& cell = m.cells()[r][c];
            if (c + 1 < m.columns()) {
                const MazeCell& right = m.cells()[r][c + 1];
                EXPECT_EQ(standing(cell.RightWall), standing(right.LeftWall))
                    << "pair split at " << r << "," << c;
                n += !standing(cell.RightWall);
            }
            if (r + 1 < m.rows()) {
                const MazeCell& down = m.cells()[r + 1][c];
                EXPECT_EQ(standing(cell.DownWall), standing(down.UpWall))
                    << "pair split at " << r << "," << c;
                n += !standing(cell.DownWall);
            }
        }
    }
    return n;
}

int reachable(const Maze& m) {
    std::set<std::pair<int, int>> seen{{0, 0}};
    std::queue<std::pair<int, int>> q;
    q.push({0, 0});
    while (!q.empty()) {
        auto [r, c] = q.front();
        q.pop();
        const MazeCell& cell = m.cells()[r][c];
        const std::pair<bool, std::pair<int, int>> moves[] = {
            {!standing(cell.UpWall) && r > 0, {r - 1, c}},
            {!standing(cell.DownWall) && r + 1 < m.rows(), {r + 1, c}},
            {!standing(cell.LeftWall) && c > 0, {r, c - 1}},
            {!standing(cell.RightWall) && c + 1 < m.columns(), {r, c + 1}}};
        for (const auto& [open, next] : moves) {
            if (open && seen.insert(next).second) q.push(next);
        }
    }
    return static_cast<int>(seen.size());
}
}  // namespace

TEST(MazeGenerator, EveryCellIsReachableByExactlyOnePath) {
    const std::pair<int, int> sizes[] = {{5, 5}, {6, 5}, {8, 6}, {21, 21}, {22, 20}};
    for (auto [rows, columns] : sizes) {
        for (unsigned seed = 1; seed <= 12; ++seed) {
            GeneratedMaze g(rows, columns, seed);
            int n = rows * columns;
            // A connected graph on n cells with n - 1 edges is a tree: one path between any two.
            EXPECT_EQ(openPassages(*g.maze), n - 1) << rows << "x" << columns << " seed " << seed;
            EXPECT_EQ(reachable(*g.maze), n) << rows << "x" << columns << " seed " << seed;
            // Outer walls all stand but the entrance.
            for (int r = 0; r < rows; ++r) {
                EXPECT_EQ(standing(g.maze->cells()[r][0].LeftWall), r != 0);
                EXPECT_TRUE(standing(g.maze->cells()[r][columns - 1].RightWall));
            }
            for (int c = 0; c < columns; ++c) {
                EXPECT_TRUE(standing(g.maze->cells()[0][c].UpWall));
                EXPECT_TRUE(standing(g.maze->cells()[rows - 1][c].DownWall));
            }
        }
    }
}

TEST(MazeGenerator, RemovedWallsStayUntilTheEndOfTheFrame) {
    GeneratedMaze g(5, 5, 3);
    // 25 floors and 100 walls are children; 24 pairs and the entrance are marked "destroy".
    EXPECT_EQ(g.count(tag::kFloor), 25);
    EXPECT_EQ(g.count(tag::kLevelPart) + g.count(tag::kDestroy), 100);
    EXPECT_EQ(g.count(tag::kDestroy), 49);
    g.world.frames(1);
    EXPECT_EQ(g.count(tag::kLevelPart), 51);
    EXPECT_EQ(g.count(tag::kDestroy), 0);
    EXPECT_EQ(g.maze->transform().childCount(), 76);
}

TEST(MazeGenerator, NamesPositionsAndTheExit) {
    GeneratedMaze g(8, 9, 5);
    Scene& s = g.world.scene();
    struct Expect {
        const char* name;
        glm::vec3 position;
        float yaw;
    } expected[] = {
        {"Floor_2_7", {17.5f, 0, -5.0f}, 0},           {"UpWall_2_7", {17.5f, 0.75f, -3.75f}, 0},
        {"DownWall_2_7", {17.5f, 0.75f, -6.25f}, 0},   {"LeftWall_2_7", {16.25f, 0.75f, -5.0f}, 90},
        {"RightWall_2_7", {18.75f, 0.75f, -5.0f}, 90},
    };
    for (const auto& e : expected) {
        GameObject* o = nullptr;
        for (const auto& obj : s.objects()) {
            if (obj->name() == e.name) o = obj.get();
        }
        ASSERT_NE(o, nullptr) << e.name;
        EXPECT_NEAR(glm::distance(o->transform().position(), e.position), 0.0f, 1e-4f) << e.name;
        EXPECT_NEAR(o->transform().eulerAngles().y, e.yaw, 1e-3f) << e.name;
        EXPECT_EQ(o->transform().parent(), &g.maze->transform()) << e.name;
    }
    GameObject* exit = s.findWithTag(tag::kKhobau);
    ASSERT_NE(exit, nullptr);
    EXPECT_EQ(exit->name(), "Exit(Clone)");
    EXPECT_EQ(exit->transform().parent(), nullptr);
    EXPECT_NEAR(glm::distance(exit->transform().position(), glm::vec3(2.5f * 8, 0.2f, -2.5f * 7)),
                0.0f, 1e-4f);
}

TEST(MazeGenerator, TinyAndSingleRowMazes) {
    GeneratedMaze one(1, 1, 1);
    const MazeCell& cell = one.maze->cells()[0][0];
    EXPECT_TRUE(standing(cell.UpWall) && standing(cell.DownWall) && standing(cell.RightWall));
    EXPECT_FALSE(standing(cell.LeftWall));
    EXPECT_NE(one.world.scene().findWithTag(tag::kKhobau), nullptr);

    GeneratedMaze row(1, 6, 2);
    for (int c = 0; c + 1 < 6; ++c) EXPECT_FALSE(standing(row.maze->cells()[0][c].RightWall)) << c;
}

TEST(MazeGenerator, RegeneratingClearsTheOldMaze) {
    GeneratedMaze g(5, 5, 9);
    g.world.frames(1);
    g.maze->GenerateGrid();
    g.world.frames(1);
    EXPECT_EQ(g.count(tag::kFloor), 25);
    EXPECT_EQ(g.count(tag::kLevelPart), 51);
}
