/*
 * Builds mazes from fixed sizes and seeds in a small test world and checks that the result is a
 * perfect maze: one route between two cells, an intact border with one entrance, and the same
 * layout for the same seed. GeneratedMaze runs the level's own generator, and the helpers then
 * read the walls it left through one shared test, standing(). Two of them treat the cells as a
 * graph, counting edges and flooding from the first cell, while the openings() pair turns a maze
 * into text so that the level and the bare carver can be compared with stored layouts.
 */
#include <gtest/gtest.h>

#include "tests/level/BarePieces.h"

#include <queue>
#include <set>
#include <string>

#include "level/Maze.h"
#include "level/MazeCarver.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "tests/support/TestWorld.h"
#include "vocab/Tags.h"

namespace {
// The world owns the scene, so the maze pointer is good only while this struct lives.
struct GeneratedMaze {
    TestWorld world;
    Maze* maze = nullptr;

    // The seed goes to the world before anything is carved, and the pieces and grid size are set
    // before GenerateGrid() uses them. No frame runs here, so a test first sees the maze with its
    // removed walls still present.
    GeneratedMaze(int rows, int columns, unsigned seed) : world({}, seed) {
        GameObject& o = world.scene().createObject("Maze");
        o.setTag(tag::kMaze);
        maze = &o.addComponent<Maze>();
        giveBarePieces(*maze);
        maze->configureGrid(rows, columns, 2.5f);
        maze->GenerateGrid();
    }
    // Looks at direct children only, so the exit, which has no parent, is never counted.
    int count(const char* tag) const {
        int n = 0;
        for (Transform* c : maze->transform().children()) n += c->gameObject().tag() == tag;
        return n;
    }
};

// A wall is gone once its reference is empty or its tag has changed, so the answer is the same
// before and after the end of the frame that removes it.
bool standing(const Ref<GameObject>& wall) {
    return wall && wall->tag() == tag::kLevelPart;
}

// Cells joined through the standing walls, counted as edges of a graph.
int openPassages(const Maze& m) {
    int n = 0;
    for (int r = 0; r < m.rows(); ++r) {
        for (int c = 0; c < m.columns(); ++c) {
            const MazeCell& cell = m.cells()[r][c];
            // Looking only right and down counts a shared side once and leaves out the border, so
            // the entrance is not a passage. A 5 x 5 maze has 40 shared sides, of which 24 should
            // be open.
            if (c + 1 < m.columns()) {
                const MazeCell& right = m.cells()[r][c + 1];
                // Neighbours have a wall object each on their shared side. Both must go together,
                // or a passage open from one cell would be blocked by the other's wall.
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

// Breadth-first flood from the top-left cell, which is counted too; the maze needs at least one
// cell.
int reachable(const Maze& m) {
    std::set<std::pair<int, int>> seen{{0, 0}};
    std::queue<std::pair<int, int>> q;
    q.push({0, 0});
    while (!q.empty()) {
        auto [r, c] = q.front();
        q.pop();
        const MazeCell& cell = m.cells()[r][c];
        // The range checks matter even where a wall is missing: the entrance opens the left side
        // of cell 0,0, and without c > 0 the flood would step to column -1.
        const std::pair<bool, std::pair<int, int>> moves[] = {
            {!standing(cell.UpWall) && r > 0, {r - 1, c}},
            {!standing(cell.DownWall) && r + 1 < m.rows(), {r + 1, c}},
            {!standing(cell.LeftWall) && c > 0, {r, c - 1}},
            {!standing(cell.RightWall) && c + 1 < m.columns(), {r, c + 1}}};
        for (const auto& [open, next] : moves) {
            // A cell is queued only on its first insertion, so the flood ends even if the maze has
            // loops.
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
            // Both checks are needed: n - 1 passages could also be a loop beside a cut-off cell,
            // and full reach alone would allow loops.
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
    // Two walls for each of the 24 passages, plus the single entrance wall: 48 + 1.
    EXPECT_EQ(g.count(tag::kDestroy), 49);
    g.world.frames(1);
    EXPECT_EQ(g.count(tag::kLevelPart), 51);
    EXPECT_EQ(g.count(tag::kDestroy), 0);
    // 25 floors and the 51 walls left from 100 - 49.
    EXPECT_EQ(g.maze->transform().childCount(), 76);
}

TEST(MazeGenerator, NamesPositionsAndTheExit) {
    GeneratedMaze g(8, 9, 5);
    Scene& s = g.world.scene();
    // Columns run along +x and rows along -z, 2.5 apart: row 2, column 7 is centred at x 17.5, z
    // -5. Its walls stand half a cell, 1.25, from there.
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
            // No frame has run, so even a wall marked for removal can still be found by name,
            // whichever way this seed carved.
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
    // The exit belongs in the last cell, row 7 and column 8, at x 20 and z -17.5.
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
    // Six cells in a line need all five shared sides open, whatever the seed.
    for (int c = 0; c + 1 < 6; ++c) EXPECT_FALSE(standing(row.maze->cells()[0][c].RightWall)) << c;
}

TEST(MazeGenerator, RegeneratingClearsTheOldMaze) {
    GeneratedMaze g(5, 5, 9);
    g.world.frames(1);
    g.maze->GenerateGrid();
    g.world.frames(1);
    // The counts of a single 5 x 5 maze; leftovers from the first one would raise them.
    EXPECT_EQ(g.count(tag::kFloor), 25);
    EXPECT_EQ(g.count(tag::kLevelPart), 51);
}

namespace {
// A maze as text, a hex digit a cell in row order: bit 1 up, 2 down, 4 left, 8 right open.
std::string openings(const Maze& m) {
    std::string out;
    for (int r = 0; r < m.rows(); ++r) {
        for (int c = 0; c < m.columns(); ++c) {
            const MazeCell& cell = m.cells()[r][c];
            // A first cell open down, left and right gives 2 + 4 + 8 = 14, written e.
            int bits = (standing(cell.UpWall) ? 0 : 1) | (standing(cell.DownWall) ? 0 : 2) |
                       (standing(cell.LeftWall) ? 0 : 4) | (standing(cell.RightWall) ? 0 : 8);
            out += "0123456789abcdef"[bits];
        }
    }
    return out;
}

std::string openings(const CarvedMaze& m) {
    std::string out;
    for (int r = 0; r < m.rows(); ++r) {
        for (int c = 0; c < m.columns(); ++c) {
            const CarvedCell& cell = m.at(r, c);
            // The carver's flags are set for open sides, the reverse of standing().
            out += "0123456789abcdef"[cell.up | cell.down << 1 | cell.left << 2 | cell.right << 3];
        }
    }
    return out;
}
}  // namespace

// Mazes the generator carved for these seeds, kept as they were first carved: the same seed
// must keep giving the same maze (the autopilot's and the play tests' seeds rely on it).
struct Carved {
    int rows, columns;
    unsigned seed;
    const char* openings;
};
// In "ccc4" the first three cells open left and right, the first one's left being the entrance,
// and the last opens only left.
const Carved kCarved[] = {
    {5, 6, 7, "ee6ac63397a5196196a696a519c594"},
    {1, 4, 2, "ccc4"},
    {8, 6, 11, "68ec6296b695a719c639e4a5329cd69dc623ac6953949cc5"},
    {21, 21, 3,
     "ce6ac6ac6ae68ecccc6a6a597ad5a533969c6a495396a71ac5a796968dd62a5a519638c596969c6a53b63ac43bccc"
     "6943a439633333ac59cc49c63b69c5953395a6a62acc5959ecec433ac797953accccc58dc639d6b69e6958e6ac6ac"
     "6332a533879c4a51969d6953b5a5963a6a52ac5a694a5943ac53395adde633a6b6ae53a6952a58c51331333396339"
     "cc732acc639c51338595acc59796233aeec59cce638e62bc7953333a6ac6319c597969c43133133a596ac62963ac6"
     "3a53a513ac5969d4339613963b6a59cc6bccc596969c59539cccc59cccc49c58cccc5"},
    {22, 20, 48,
     "6ae68cee6ac6ae6ae6869739cc539585333339c5879c6a49c6ac53339cc6ad4a5b686958e59dc4a79c69c5969ecc5"
     "a6acc53a638ec4b69cc6395ac6333969cc59cc6338696333943aec62ac53b69c5333ae5396333ac533ac633339632"
     "3333bc63b52953b5a53959533853329c63963296acc596a595a633a739633a68639cc63953339c53333a5bc6a59cc"
     "5396a639539c5a79cecc4b49539687a6a59e696a63acc7adc53338e51a53319e633a4a595a5a63a53ac53339c5acc"
     "5a595b439685132a632a63ae696323acc533959533139633959ccc59cccc59c58d51"},
};

// The level's maze and the carver alone (as the tests' and benchmarks' mazes use it) give the
// same openings.
TEST(MazeGenerator, ASeedGivesTheSameMazeAsEver) {
    for (const Carved& k : kCarved) {
        SCOPED_TRACE(testing::Message() << k.rows << "x" << k.columns << " seed " << k.seed);
        GeneratedMaze g(k.rows, k.columns, k.seed);
        EXPECT_EQ(openings(*g.maze), k.openings);
        // carveMaze() takes no seed, so Random is set again just before it; the numbers drawn
        // since the level's maze was seeded would otherwise change the result.
        Random::seed(k.seed);
        CarvedMaze carved = carveMaze(k.rows, k.columns);
        EXPECT_EQ(openings(carved), k.openings);
        EXPECT_EQ(carved.passages(), k.rows * k.columns - 1);
    }
    // A zero or negative size gives an empty maze instead of failing.
    EXPECT_EQ(carveMaze(0, 5).rows(), 0);
    EXPECT_EQ(carveMaze(5, -3).columns(), 0);
}
