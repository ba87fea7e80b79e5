#pragma once
// Gathers walkable convex polygons on one flat floor as rings of corners in XZ (one vertex per
// place, so neighbours share theirs), then makes Detour's polygon data of them: each wound the
// way Detour wants, and every edge two polygons share linked both ways. They are not merged:
// with larger polygons Detour's route search (from edge midpoint to edge midpoint) picks
// longer routes round the walls' ends.
#include <cstdint>
#include <glm/glm.hpp>
#include <initializer_list>
#include <span>
#include <unordered_map>
#include <vector>

#include "platform/nav/NavPolygons.h"

class NavPolygonBuilder {
public:
    // expectedPolygons: room made ahead (a guess; more may come).
    explicit NavPolygonBuilder(float floorY, size_t expectedPolygons = 0);

    bool hasVertex(glm::vec2 p) const { return index_.count(keyOf(p)) != 0; }
    // A convex ring of corners in either winding; repeated corners are dropped.
    void add(std::initializer_list<glm::vec2> corners) {
        add(std::span<const glm::vec2>(corners.begin(), corners.size()));
    }
    void add(std::span<const glm::vec2> points);
    NavPolygons finish();

private:
    // A ring's corners are ringCorners_[start, start + count).
    struct Ring {
        size_t start;
        size_t count;
    };
    static std::uint64_t keyOf(glm::vec2 p);
    static std::uint64_t edgeKey(unsigned short a, unsigned short b) {
        return a < b ? a * 65536ull + b : b * 65536ull + a;
    }
    unsigned short vertex(glm::vec2 p);
    float signedArea(std::span<const unsigned short> ring) const;
    std::span<const unsigned short> corners(const Ring& r) const {
        return {ringCorners_.data() + r.start, r.count};
    }
    void linkSharedEdges(NavPolygons& out) const;

    float y_;
    std::vector<glm::vec2> points_;
    std::vector<Ring> rings_;
    std::vector<unsigned short> ringCorners_;
    std::unordered_map<std::uint64_t, unsigned short> index_;
};
