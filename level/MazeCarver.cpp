#include "level/MazeCarver.h"

#include <cstddef>
#include <utility>

#include "platform/core/Random.h"

namespace {
enum Direction { Up = 0, Down = 1, Left = 2, Right = 3 };
constexpr int kRowStep[4] = {-1, 1, 0, 0};
constexpr int kColumnStep[4] = {0, 0, -1, 1};

bool& side(CarvedCell& cell, int direction) {
    switch (direction) {
        case Up:
            return cell.up;
        case Down:
            return cell.down;
        case Left:
            return cell.left;
        default:
            return cell.right;
    }
}

// The carving state: the walk from the current cell while it has unvisited neighbours, then
// the hunt for the first unvisited cell (row by row) next to a visited one, until none is left.
class Carver {
public:
    Carver(int rows, int columns)
        : maze_(rows, columns),
          visited_(static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns)) {}

    CarvedMaze run() {
        maze_.at(0, 0).left = true;  // the entrance
        visit(0, 0);
        while (!scanComplete_) {
            walk();
            hunt();
        }
        return std::move(maze_);
    }

private:
    bool inside(int r, int c) const {
        return r >= 0 && c >= 0 && r < maze_.rows() && c < maze_.columns();
    }
    std::size_t index(int r, int c) const {
        return static_cast<std::size_t>(r) * static_cast<std::size_t>(maze_.columns()) +
               static_cast<std::size_t>(c);
    }
    bool visited(int r, int c) const { return visited_[index(r, c)]; }
    void visit(int r, int c) { visited_[index(r, c)] = true; }
    bool unvisited(int r, int c) const { return inside(r, c) && !visited(r, c); }
    bool hasUnvisitedNeighbour() const {
        return unvisited(row_ - 1, column_) || unvisited(row_ + 1, column_) ||
               unvisited(row_, column_ + 1) || unvisited(row_, column_ - 1);
    }
    bool hasVisitedNeighbour(int r, int c) const {
        for (int d = 0; d < 4; ++d) {
            int nr = r + kRowStep[d], nc = c + kColumnStep[d];
            if (inside(nr, nc) && visited(nr, nc)) return true;
        }
        return false;
    }
    // Opens the wall pair between (r, c) and its neighbour in direction d.
    void open(int r, int c, int d) {
        side(maze_.at(r, c), d) = true;
        side(maze_.at(r + kRowStep[d], c + kColumnStep[d]), d ^ 1) = true;
    }

    // Random steps to unvisited neighbours; a draw toward a visited cell or the border is drawn
    // again.
    void walk() {
        while (hasUnvisitedNeighbour()) {
            int d = Random::rangeInt(0, 4);
            if (!unvisited(row_ + kRowStep[d], column_ + kColumnStep[d])) continue;
            open(row_, column_, d);
            row_ += kRowStep[d];
            column_ += kColumnStep[d];
            visit(row_, column_);
        }
    }

    void hunt() {
        scanComplete_ = true;
        for (int r = 0; r < maze_.rows(); ++r) {
            for (int c = 0; c < maze_.columns(); ++c) {
                if (visited(r, c) || !hasVisitedNeighbour(r, c)) continue;
                scanComplete_ = false;
                row_ = r;
                column_ = c;
                visit(r, c);
                joinToVisited();
                return;
            }
        }
    }

    // Joins the hunted cell to one visited neighbour, drawn until the draw names one.
    void joinToVisited() {
        for (;;) {
            int d = Random::rangeInt(0, 4);
            int nr = row_ + kRowStep[d], nc = column_ + kColumnStep[d];
            if (!inside(nr, nc) || !visited(nr, nc)) continue;
            open(row_, column_, d);
            return;
        }
    }

    CarvedMaze maze_;
    std::vector<bool> visited_;
    int row_ = 0;
    int column_ = 0;
    bool scanComplete_ = false;
};
}  // namespace

CarvedMaze::CarvedMaze(int rows, int columns)
    : rows_(rows),
      columns_(columns),
      cells_(static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns)) {}

int CarvedMaze::passages() const {
    int n = 0;
    for (int r = 0; r < rows_; ++r) {
        for (int c = 0; c < columns_; ++c) n += at(r, c).right + at(r, c).down;
    }
    return n;
}

CarvedMaze carveMaze(int rows, int columns) {
    if (rows < 1 || columns < 1) return CarvedMaze();
    return Carver(rows, columns).run();
}
