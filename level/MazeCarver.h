#pragma once
// Hunt-and-kill carving of a perfect maze with no scene: a grid of rows x columns in, the open
// sides of every cell out. Every cell can be reached from every other by exactly one route;
// the only opening in the outer wall is the entrance, the left side of cell (0, 0). The draws
// come from the shared random generator (Random), so a seed gives the same maze to the level,
// the tests and the benchmarks.
//
// Rows run along -z and columns along +x in the level (see Maze.h): "up" is toward row - 1,
// "left" toward column - 1.
#include <vector>

struct CarvedCell {
    bool up = false, down = false, left = false, right = false;  // open sides
};

class CarvedMaze {
public:
    CarvedMaze() = default;
    CarvedMaze(int rows, int columns);

    int rows() const { return rows_; }
    int columns() const { return columns_; }
    const CarvedCell& at(int row, int column) const { return cells_[index(row, column)]; }
    CarvedCell& at(int row, int column) { return cells_[index(row, column)]; }
    // Wall pairs removed between cells (rows x columns - 1 in a carved maze).
    int passages() const;

private:
    std::size_t index(int row, int column) const {
        return static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_) +
               static_cast<std::size_t>(column);
    }
    int rows_ = 0;
    int columns_ = 0;
    std::vector<CarvedCell> cells_;
};

// Carves a rows x columns maze. A size below 1 gives an empty maze (no cells, no draws).
CarvedMaze carveMaze(int rows, int columns);
