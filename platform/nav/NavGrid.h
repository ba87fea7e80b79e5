#pragma once
// A level's walkable floor read as a grid of square cells (NavGridLayout): which cells have a
// floor and which borders between them a wall stands on, from the world boxes of the colliders
// that make them. The walkable area is each cell's floor kept agentRadius clear of the walls,
// joined through the open borders; from it come the polygons Detour takes directly, which is
// far cheaper than voxelising the same boxes.
//
// A box that is neither a floor tile over whole cells nor a wall along whole cell borders (a
// crate, a turned wall, floors at two heights) makes the grid unusable; the caller then builds
// from the boxes the general way.
#include <optional>
#include <utility>
#include <vector>

#include "platform/nav/NavBuildSettings.h"
#include "platform/nav/NavGridLayout.h"
#include "platform/nav/NavPolygons.h"

class NavGrid {
public:
    explicit NavGrid(const NavGridLayout& layout) : layout_(layout) {}

    // World-space axis-aligned boxes (min, max): floors first, then walls, so that walls are
    // judged against the floor height. False (and the grid is unusable) for a box it cannot
    // stand for.
    bool addFloor(const glm::vec3& lo, const glm::vec3& hi);
    bool addWall(const glm::vec3& lo, const glm::vec3& hi, const NavBuildSettings& settings);
    // Sorts a box into floor or wall by its shape (flat and cell-sized, or thin and long).
    bool add(const glm::vec3& lo, const glm::vec3& hi, const NavBuildSettings& settings);
    static bool looksLikeFloor(const glm::vec3& lo, const glm::vec3& hi, float cellSize);

    // The grid world boxes (min, max pairs) make, floors before walls; none when a box is
    // neither a floor nor a wall, or no box is a floor.
    static std::optional<NavGrid> fromBoxes(const NavGridLayout& layout,
                                            const std::vector<glm::vec3>& boxes,
                                            const NavBuildSettings& settings);

    int floorCount() const { return static_cast<int>(floors_.size()); }
    // The walkable polygons: each floor cell's square, kept clear of the walls, and a polygon
    // through every open border between two floor cells. Empty when the walls leave no room.
    NavPolygons polygons(float agentRadius) const;

private:
    using Cell = std::pair<int, int>;  // (i, j)
    // A border: the cell and the side toward i + 1 (0) or j + 1 (1).
    using Border = std::pair<Cell, int>;
    bool cellSpan(float lo, float hi, float origin, int& first, int& last) const;
    bool onBorderLine(float at, float origin, int& below) const;

    NavGridLayout layout_;
    std::vector<Cell> floors_;   // a cell may appear more than once
    std::vector<Border> walls_;  // so may a border (a wall of each cell beside it)
    float floorY_ = 0.0f;
    float wallHalfThickness_ = 0.0f;
};
