#pragma once
// Where a level's square cells lie, for a navigation mesh built from the grid itself: cell
// (i, j) is centred at origin + (i * cellSize, 0, j * cellSize), i and j any integers.
#include <glm/glm.hpp>

struct NavGridLayout {
    glm::vec3 origin{0.0f};  // centre of cell (0, 0), at floor height or near it
    float cellSize = 2.5f;
};
