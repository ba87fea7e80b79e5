#pragma once
// Gathers walkable convex polygons on one flat floor as rings of corners in XZ (one vertex per
// place, so neighbours share theirs), then makes Detour's polygon data of them: each wound the
// way Detour wants, and every edge two polygons share linked both ways. They are not merged:
// with larger polygons Detour's route search (from edge midpoint to edge midpoint) picks
// longer routes round the walls' ends.
#include <cstdint>
#include <glm/glm.hpp>
#include <initializer_list>
#include <unordered_map>
#include <vector>

#include "platform/nav/NavPolygons.h"

class NavPolygonBuilder {
public:
    explicit NavPolygonBuilder(float floorY) : y_(floorY) {}

    bool hasVertex(glm::vec2 p) const { return index_.count(keyOf(p)) != 0; }
    // A convex ring of corners in either winding; repeated corners are dropped.
    void add(std::initializer_list<glm::vec2> corners) { add(std::vector<glm::vec2>(corners)); }
    void add(const std::vector<glm::vec2>& corners);
    NavPolygons finish();

private:
    using Ring = std::vector<unsigned short>;
    static std::uint64_t keyOf(glm::vec2 p);
    static std::uint64_t edgeKey(unsigned short a, unsigned short b) {
        return a < b ? a * 65536ull + b : b * 65536ull + a;
    }
    unsigned short vertex(glm::vec2 p);
    float signedArea(const Ring& r) const;

    float y_;
    std::vector<glm::vec2> points_;
    std::vector<Ring> rings_;
    std::unordered_map<std::uint64_t, unsigned short> index_;
};
