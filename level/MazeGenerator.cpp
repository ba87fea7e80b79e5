// The maze generator of Maze: a perfect maze carved by hunt-and-kill.
#include "level/Maze.h"

#include <string>

#include "platform/core/Assert.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "vocab/Tags.h"

namespace {
constexpr float kWallOffset = 1.25f;  // half of the 2.5 cell the wall panel is made for
constexpr float kWallHeight = 0.75f;
constexpr float kExitHeight = 0.2f;
enum Direction { Up = 0, Down = 1, Left = 2, Right = 3 };

std::string cellName(const char* prefix, int r, int c) {
    return std::string(prefix) + std::to_string(r) + "_" + std::to_string(c);
}
}  // namespace

void Maze::configureGrid(int rows, int columns, float cellSize) {
    Rows = rows;
    Columns = columns;
    size = cellSize;
}

void Maze::GenerateGrid() {
    for (Transform* child : transform().children()) destroy(child->gameObject());
    CreateGrid();
    currentRow = 0;
    currentColumn = 0;
    scanComplete = false;
    HuntAndKill();
}

void Maze::removeWall(Ref<GameObject>& wall) {
    GameObject* w = wall.get();
    if (!w) return;
    destroy(*w);
    w->setTag(tag::kDestroy);
}

void Maze::CreateGrid() {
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
            glm::vec3 centre(size * c, 0.0f, -size * r);
            auto make = [&](const TemplateRef& t, glm::vec3 p, const glm::quat& q,
                            const char* prefix) {
                GameObject& o = s.instantiate(*t, p, q);
                o.setName(cellName(prefix, r, c));
                return &o;
            };
            GameObject* floor = make(Floor, centre, identity, "Floor_");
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
            for (GameObject* o : {floor, up, down, left, right})
                o->transform().setParent(&transform(), true);
            if (r == 0 && c == 0) removeWall(cell.LeftWall);  // the entrance
            if (r == Rows - 1 && c == Columns - 1) {
                glm::vec3 exit(size * (Columns - 1), kExitHeight, -size * (Rows - 1));
                s.instantiate(*Vedich, exit, Transform::fromEuler({-90, 90, 0}));
            }
        }
    }
}

bool Maze::IsCellUnvisitedAndWithinBoundaries(int row, int column) const {
    if (row < 0 || column < 0 || row >= Rows || column >= Columns) return false;
    return !grid[row][column].Visited;
}

bool Maze::AreThereUnvisitedNeighbors() const {
    return IsCellUnvisitedAndWithinBoundaries(currentRow - 1, currentColumn) ||
           IsCellUnvisitedAndWithinBoundaries(currentRow + 1, currentColumn) ||
           IsCellUnvisitedAndWithinBoundaries(currentRow, currentColumn + 1) ||
           IsCellUnvisitedAndWithinBoundaries(currentRow, currentColumn - 1);
}

bool Maze::AreThereVisitedNeighbors(int row, int column) const {
    if (row > 0 && grid[row - 1][column].Visited) return true;
    if (row < Rows - 1 && grid[row + 1][column].Visited) return true;
    if (column > 0 && grid[row][column - 1].Visited) return true;
    if (column < Columns - 1 && grid[row][column + 1].Visited) return true;
    return false;
}

void Maze::HuntAndKill() {
    grid[currentRow][currentColumn].Visited = true;
    while (!scanComplete) {
        Walk();
        Hunt();
    }
}

void Maze::Walk() {
    while (AreThereUnvisitedNeighbors()) {
        int direction = Random::rangeInt(0, 4);
        int dr = direction == Up ? -1 : direction == Down ? 1 : 0;
        int dc = direction == Left ? -1 : direction == Right ? 1 : 0;
        if (!IsCellUnvisitedAndWithinBoundaries(currentRow + dr, currentColumn + dc)) continue;
        MazeCell& from = grid[currentRow][currentColumn];
        removeWall(direction == Up     ? from.UpWall
                   : direction == Down ? from.DownWall
                   : direction == Left ? from.LeftWall
                                       : from.RightWall);
        currentRow += dr;
        currentColumn += dc;
        MazeCell& to = grid[currentRow][currentColumn];
        to.Visited = true;
        removeWall(direction == Up     ? to.DownWall
                   : direction == Down ? to.UpWall
                   : direction == Left ? to.RightWall
                                       : to.LeftWall);
    }
}

void Maze::Hunt() {
    scanComplete = true;
    for (int r = 0; r < Rows; ++r) {
        for (int c = 0; c < Columns; ++c) {
            if (grid[r][c].Visited || !AreThereVisitedNeighbors(r, c)) continue;
            scanComplete = false;
            currentRow = r;
            currentColumn = c;
            grid[r][c].Visited = true;
            DestroyAdjacentWall();
            return;
        }
    }
}

void Maze::DestroyAdjacentWall() {
    const int r = currentRow, c = currentColumn;
    MazeCell& cell = grid[r][c];
    for (;;) {
        switch (Random::rangeInt(0, 4)) {
            case Up:
                if (r >= 1 && grid[r - 1][c].Visited) {
                    removeWall(cell.UpWall);
                    removeWall(grid[r - 1][c].DownWall);
                    return;
                }
                break;
            case Down:
                if (r < Rows - 1 && grid[r + 1][c].Visited) {
                    removeWall(cell.DownWall);
                    removeWall(grid[r + 1][c].UpWall);
                    return;
                }
                break;
            case Left:
                if (c >= 1 && grid[r][c - 1].Visited) {
                    removeWall(cell.LeftWall);
                    removeWall(grid[r][c - 1].RightWall);
                    return;
                }
                break;
            case Right:
                if (c < Columns - 1 && grid[r][c + 1].Visited) {
                    removeWall(cell.RightWall);
                    removeWall(grid[r][c + 1].LeftWall);
                    return;
                }
                break;
        }
    }
}
