// The maze generator of Maze: the pieces of every cell, then the openings of a maze carved
// by hunt-and-kill (MazeCarver.h).
#include "level/Maze.h"

#include <charconv>
#include <string>
#include <string_view>

#include "level/MazeCarver.h"
#include "platform/core/Assert.h"
#include "platform/core/Scene.h"
#include "vocab/Tags.h"

namespace {
constexpr float kWallOffset = 1.25f;  // half of the 2.5 cell the wall panel is made for
constexpr float kWallHeight = 0.75f;
constexpr float kExitHeight = 0.2f;

// prefix, row, "_", column, with one string made: a maze names a few thousand pieces.
std::string cellName(std::string_view prefix, int r, int c) {
    // Two ints of at most 11 characters each plus the underscore need 23 characters, so the buffer
    // holds any pair; "Floor_", 3, 12 gives Floor_3_12.
    char digits[32];
    char* end = std::to_chars(digits, digits + sizeof digits, r).ptr;
    *end++ = '_';
    end = std::to_chars(end, digits + sizeof digits, c).ptr;
    std::string name;
    name.reserve(prefix.size() + static_cast<size_t>(end - digits));
    name.append(prefix).append(digits, end);
    return name;
}
}  // namespace

void Maze::configureGrid(int rows, int columns, float cellSize) {
    Rows = rows;
    Columns = columns;
    size = cellSize;
}

// The order matters: the old children are destroyed before new ones join the same parent, and
// openPassages indexes the grid that CreateGrid has just sized.
void Maze::GenerateGrid() {
    for (Transform* child : transform().children()) destroy(child->gameObject());
    CreateGrid();
    openPassages(carveMaze(Rows, Columns));
}

// Each cell removes just its own copy of a wall, so a passage is clear only when the carved cells
// on both sides have it flagged open.
void Maze::openPassages(const CarvedMaze& carved) {
    for (int r = 0; r < carved.rows(); ++r) {
        for (int c = 0; c < carved.columns(); ++c) {
            const CarvedCell& open = carved.at(r, c);
            MazeCell& cell = grid[r][c];
            cell.Visited = true;
            if (open.up) removeWall(cell.UpWall);
            if (open.down) removeWall(cell.DownWall);
            if (open.left) removeWall(cell.LeftWall);
            if (open.right) removeWall(cell.RightWall);
        }
    }
}

void Maze::removeWall(Ref<GameObject>& wall) {
    GameObject* w = wall.get();
    if (!w) return;
    destroy(*w);
    // The object can still be among the children later in this frame; the new tag keeps it apart
    // from standing walls, which setupLevel and WallLightPlacer pick out by kLevelPart.
    w->setTag(tag::kDestroy);
}

void Maze::CreateGrid() {
    // The clamp comes before the cast because a negative count would become a huge size_t.
    grid.assign(static_cast<size_t>(std::max(Rows, 0)),
                std::vector<MazeCell>(static_cast<size_t>(std::max(Columns, 0))));
    if (Rows < 1) return;
    MAZE_ASSERT(Floor && thaythe && Vedich,
                "the maze needs its Floor, thaythe (wall) and Vedich (exit) templates: give "
                "them in the scene");
    Scene& s = scene();
    const glm::quat identity(1, 0, 0, 0);
    const glm::quat turned = Transform::fromEuler({0, 90, 0});
    for (int r = 0; r < Rows; ++r) {
        for (int c = 0; c < Columns; ++c) {
            // Columns run along +x and rows along -z: with size 2.5, cell (2, 3) is centred at
            // (7.5, 0, -5).
            glm::vec3 centre(size * c, 0.0f, -size * r);
            auto make = [&](const TemplateRef& t, glm::vec3 p, const glm::quat& q,
                            const char* prefix) {
                GameObject& o = s.instantiate(*t, p, q);
                o.setName(cellName(prefix, r, c));
                return &o;
            };
            GameObject* floor = make(Floor, centre, identity, "Floor_");
            // Up is +z, towards row r - 1. With size 2.5, this wall of row 1 stands at z = -1.25,
            // exactly where row 0 puts its DownWall.
            GameObject* up =
                make(thaythe, centre + glm::vec3(0, kWallHeight, kWallOffset), identity, "UpWall_");
            GameObject* down = make(thaythe, centre + glm::vec3(0, kWallHeight, -kWallOffset),
                                    identity, "DownWall_");
            GameObject* left = make(thaythe, centre + glm::vec3(-kWallOffset, kWallHeight, 0),
                                    turned, "LeftWall_");
            GameObject* right = make(thaythe, centre + glm::vec3(kWallOffset, kWallHeight, 0),
                                     turned, "RightWall_");
            MazeCell& cell = grid[r][c];
            cell = MazeCell{false, Ref<GameObject>(up), Ref<GameObject>(down),
                            Ref<GameObject>(left), Ref<GameObject>(right)};
            // Being children is what lets GenerateGrid clear these pieces and setupLevel find the
            // walls among them.
            for (GameObject* o : {floor, up, down, left, right})
                o->transform().setParent(&transform(), true);
            // The exit is made once, in the last cell: 8 rows by 10 columns of size 2.5 put it at
            // (22.5, 0.2, -17.5).
            if (r == Rows - 1 && c == Columns - 1) {
                glm::vec3 exit(size * (Columns - 1), kExitHeight, -size * (Rows - 1));
                s.instantiate(*Vedich, exit, Transform::fromEuler({-90, 90, 0}));
            }
        }
    }
}
