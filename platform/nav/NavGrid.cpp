#include "platform/nav/NavGrid.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>

#include "platform/nav/NavPolygonBuilder.h"

namespace {
constexpr float kTolerance = 0.02f;  // how far a box may sit off the grid's lines

bool near(float a, float b) {
    return std::abs(a - b) <= kTolerance;
}

// Rotates a corner's offset by quarter turns counter-clockwise in (x, z).
glm::vec2 turned(glm::vec2 p, int quarters) {
    for (int k = 0; k < (quarters & 3); ++k) p = {-p.y, p.x};
    return p;
}
}  // namespace

std::optional<NavGrid> NavGrid::fromBoxes(const NavGridLayout& layout,
                                          const std::vector<glm::vec3>& boxes,
                                          const NavBuildSettings& settings) {
    NavGrid grid(layout);
    for (size_t i = 0; i + 1 < boxes.size(); i += 2) {
        if (!looksLikeFloor(boxes[i], boxes[i + 1], layout.cellSize)) continue;
        if (!grid.addFloor(boxes[i], boxes[i + 1])) return std::nullopt;
    }
    if (grid.floorCount() == 0) return std::nullopt;
    for (size_t i = 0; i + 1 < boxes.size(); i += 2) {
        if (looksLikeFloor(boxes[i], boxes[i + 1], layout.cellSize)) continue;
        if (!grid.addWall(boxes[i], boxes[i + 1], settings)) return std::nullopt;
    }
    return grid;
}

bool NavGrid::looksLikeFloor(const glm::vec3& lo, const glm::vec3& hi, float cellSize) {
    glm::vec3 size = hi - lo;
    return size.x >= cellSize - kTolerance && size.z >= cellSize - kTolerance &&
           size.y < cellSize * 0.5f;
}

// The cells whose extent along one axis the interval [lo, hi] covers exactly.
bool NavGrid::cellSpan(float lo, float hi, float origin, int& first, int& last) const {
    float s = layout_.cellSize;
    float a = (lo - origin) / s + 0.5f, b = (hi - origin) / s + 0.5f;
    first = static_cast<int>(std::lround(a));
    last = static_cast<int>(std::lround(b)) - 1;
    return near(a * s, first * s) && near(b * s, (last + 1) * s) && last >= first;
}

// Whether a wall's centre line sits on a border between two cells; below is the cell before.
bool NavGrid::onBorderLine(float at, float origin, int& below) const {
    float s = layout_.cellSize;
    float k = (at - origin) / s - 0.5f;
    below = static_cast<int>(std::lround(k));
    return near(k * s, below * s);
}

bool NavGrid::addFloor(const glm::vec3& lo, const glm::vec3& hi) {
    int i0, i1, j0, j1;
    if (!cellSpan(lo.x, hi.x, layout_.origin.x, i0, i1) ||
        !cellSpan(lo.z, hi.z, layout_.origin.z, j0, j1)) {
        return false;
    }
    if (floors_.empty()) {
        floorY_ = hi.y;
    } else if (!near(hi.y, floorY_)) {
        return false;  // floors at two heights
    }
    for (int i = i0; i <= i1; ++i) {
        for (int j = j0; j <= j1; ++j) floors_.push_back({i, j});
    }
    return true;
}

bool NavGrid::addWall(const glm::vec3& lo, const glm::vec3& hi, const NavBuildSettings& settings) {
    glm::vec3 size = hi - lo;
    // It must stand on the floor, out of reach of a step, and leave no room under it.
    if (hi.y <= floorY_ + settings.agentClimb || lo.y >= floorY_ + settings.agentHeight) {
        return false;
    }
    bool acrossX = size.x < size.z;  // thin along x: a border between cells i and i + 1
    float thickness = acrossX ? size.x : size.z;
    if (thickness >= layout_.cellSize * 0.5f) return false;
    int below, first, last;
    float centre = acrossX ? (lo.x + hi.x) * 0.5f : (lo.z + hi.z) * 0.5f;
    if (!onBorderLine(centre, acrossX ? layout_.origin.x : layout_.origin.z, below)) return false;
    if (!cellSpan(acrossX ? lo.z : lo.x, acrossX ? hi.z : hi.x,
                  acrossX ? layout_.origin.z : layout_.origin.x, first, last)) {
        return false;
    }
    wallHalfThickness_ = std::max(wallHalfThickness_, thickness * 0.5f);
    for (int k = first; k <= last; ++k) {
        walls_.push_back(acrossX ? Border{{below, k}, 0} : Border{{k, below}, 1});
    }
    return true;
}

bool NavGrid::add(const glm::vec3& lo, const glm::vec3& hi, const NavBuildSettings& settings) {
    return looksLikeFloor(lo, hi, layout_.cellSize) ? addFloor(lo, hi) : addWall(lo, hi, settings);
}

// Polygons, all on the floor:
//  - a square per floor cell, w = half a cell less the wall's half thickness and the radius;
//  - a strip through each open border between two floor cells, 2q wide (q = the half
//    thickness plus the radius), joining their squares;
//  - around each corner where four floor cells meet, the ground the walls ending there leave
//    free in the 2q square between the strips: all of it with no wall, the half beyond the end
//    of a single wall (to turn round it), or the quarter outside an L of two; each edge of a
//    wall kept the radius away from its corners, rounded with chords.
NavPolygons NavGrid::polygons(float agentRadius) const {
    const float half = layout_.cellSize * 0.5f;
    const float t = wallHalfThickness_, r = agentRadius;
    const float q = t + r, w = half - q;
    if (floors_.empty() || w <= 0.0f) return {};
    int i0 = floors_[0].first, i1 = i0, j0 = floors_[0].second, j1 = j0;
    for (const Cell& c : floors_) {
        i0 = std::min(i0, c.first);
        i1 = std::max(i1, c.first);
        j0 = std::min(j0, c.second);
        j1 = std::max(j1, c.second);
    }
    const int nj = j1 - j0 + 1;
    auto inside = [&](int i, int j) { return i >= i0 && i <= i1 && j >= j0 && j <= j1; };
    auto at = [&](int i, int j) { return static_cast<size_t>((i - i0) * nj + (j - j0)); };
    std::vector<unsigned char> floor(static_cast<size_t>((i1 - i0 + 1) * nj), 0);
    std::vector<unsigned char> closed(floor.size(), 0);  // bit 0: toward i + 1, bit 1: j + 1
    for (const Cell& c : floors_) floor[at(c.first, c.second)] = 1;
    for (const Border& b : walls_) {
        if (inside(b.first.first, b.first.second))
            closed[at(b.first.first, b.first.second)] |= static_cast<unsigned char>(1u << b.second);
    }
    auto hasFloor = [&](int i, int j) { return inside(i, j) && floor[at(i, j)] != 0; };
    // Open: both cells have floor and no wall stands between (i, j) and the next one along.
    auto openX = [&](int i, int j) {
        return hasFloor(i, j) && hasFloor(i + 1, j) && (closed[at(i, j)] & 1u) == 0;
    };
    auto openZ = [&](int i, int j) {
        return hasFloor(i, j) && hasFloor(i, j + 1) && (closed[at(i, j)] & 2u) == 0;
    };
    auto centre = [&](int i, int j) {
        return glm::vec2(layout_.origin.x + i * layout_.cellSize,
                         layout_.origin.z + j * layout_.cellSize);
    };

    NavPolygonBuilder b(floorY_, floors_.size() * 4);
    for (int i = i0; i <= i1; ++i) {
        for (int j = j0; j <= j1; ++j) {
            if (!hasFloor(i, j)) continue;
            glm::vec2 c = centre(i, j);
            b.add({c + glm::vec2(-w, -w), c + glm::vec2(-w, w), c + glm::vec2(w, w),
                   c + glm::vec2(w, -w)});
        }
    }
    // Corners: the one between cells (i, j), (i + 1, j), (i, j + 1), (i + 1, j + 1). Its walls
    // in the order up (+z), left (-x), down (-z), right (+x), so a quarter turn moves one on.
    const float d = (t + std::sqrt(2.0f * r * r - t * t)) * 0.5f;  // where two caps meet
    const float e = d - (q - d) * (d - t) / d;  // where the tangent there meets the side
    for (int i = i0; i < i1; ++i) {
        for (int j = j0; j < j1; ++j) {
            if (!hasFloor(i, j) || !hasFloor(i + 1, j) || !hasFloor(i, j + 1) ||
                !hasFloor(i + 1, j + 1)) {
                continue;
            }
            const bool walls[4] = {!openX(i, j + 1), !openZ(i, j), !openX(i, j), !openZ(i + 1, j)};
            int count = walls[0] + walls[1] + walls[2] + walls[3];
            glm::vec2 v = centre(i, j) + glm::vec2(half, half);
            auto at4 = [&](int quarters, std::initializer_list<glm::vec2> local) {
                std::array<glm::vec2, 4> corners;
                size_t n = 0;
                for (glm::vec2 p : local) corners.at(n++) = v + turned(p, quarters);
                b.add(std::span(corners.data(), n));
            };
            if (count == 0) {
                at4(0, {{-q, -q}, {-q, q}, {q, q}, {q, -q}});
            } else if (count == 1) {
                // One wall running up from the corner: the half below is free but for its
                // end, rounded about each of its two edges with chords of 30 degrees.
                int k = walls[0] ? 0 : walls[1] ? 1 : walls[2] ? 2 : 3;
                const float c30 = std::sqrt(0.75f), s30 = 0.5f;
                glm::vec2 r0{q, 0}, r1{t + r * c30, -r * s30}, r2{t + r * s30, -r * c30};
                glm::vec2 r3{t, -r};
                glm::vec2 l0{-r0.x, 0}, l1{-r1.x, r1.y}, l2{-r2.x, r2.y}, l3{-t, -r};
                glm::vec2 br{q, -q}, bl{-q, -q};
                at4(k, {br, r0, r1});
                at4(k, {br, r1, r2});
                at4(k, {br, r2, r3});
                at4(k, {br, r3, l3, bl});
                at4(k, {bl, l3, l2});
                at4(k, {bl, l2, l1});
                at4(k, {bl, l1, l0});
            } else if (count == 2) {
                // Two walls in an L (up and left): the quarter outside it is free but for the
                // rounding about the two ends, which meet at (d, -d); the tangents there keep
                // the polygon convex and clear of both.
                for (int k = 0; k < 4; ++k) {
                    if (walls[k] && walls[(k + 1) % 4])
                        at4(k, {{q, -q}, {q, -e}, {d, -d}, {e, -q}});
                }
            }
        }
    }
    // Strips through the open borders, their long sides split where a corner's ground meets
    // them only in part (e or f off the middle).
    auto splits = [&](glm::vec2 mid, glm::vec2 along, std::vector<glm::vec2>& ring) {
        for (float o : {-e, 0.0f, e}) {
            if (b.hasVertex(mid + along * o)) ring.push_back(mid + along * o);
        }
    };
    for (int i = i0; i <= i1; ++i) {
        for (int j = j0; j <= j1; ++j) {
            glm::vec2 c = centre(i, j);
            if (openX(i, j)) {
                float x0 = c.x + w, x1 = c.x + 2.0f * half - w, xm = c.x + half;
                std::vector<glm::vec2> ring{{x0, c.y - w}, {x0, c.y + w}};
                splits({xm, c.y + w}, {1, 0}, ring);
                ring.insert(ring.end(), {{x1, c.y + w}, {x1, c.y - w}});
                splits({xm, c.y - w}, {-1, 0}, ring);
                b.add(ring);
            }
            if (openZ(i, j)) {
                float z0 = c.y + w, z1 = c.y + 2.0f * half - w, zm = c.y + half;
                std::vector<glm::vec2> ring{{c.x - w, z0}};
                splits({c.x - w, zm}, {0, 1}, ring);
                ring.insert(ring.end(), {{c.x - w, z1}, {c.x + w, z1}});
                splits({c.x + w, zm}, {0, -1}, ring);
                ring.push_back({c.x + w, z0});
                b.add(ring);
            }
        }
    }
    return b.finish();
}
