#include "platform/nav/NavPolygonBuilder.h"

#include <algorithm>
#include <cmath>

std::uint64_t NavPolygonBuilder::keyOf(glm::vec2 p) {
    auto q = [](float f) { return static_cast<std::uint32_t>(std::lround(f * 1e4f) + (1 << 30)); };
    return (static_cast<std::uint64_t>(q(p.x)) << 32) | q(p.y);
}

unsigned short NavPolygonBuilder::vertex(glm::vec2 p) {
    auto [it, added] = index_.try_emplace(keyOf(p), 0);
    if (added) {
        it->second = static_cast<unsigned short>(points_.size());
        points_.push_back(p);
    }
    return it->second;
}

void NavPolygonBuilder::add(const std::vector<glm::vec2>& corners) {
    Ring ring;
    for (glm::vec2 c : corners) {
        unsigned short v = vertex(c);
        if (!ring.empty() && ring.back() == v) continue;
        ring.push_back(v);
    }
    if (ring.size() > 1 && ring.front() == ring.back()) ring.pop_back();
    if (ring.size() < 3) return;
    // Detour's winding, (x0, z0) -> (x0, z1) -> (x1, z1), has a negative area here.
    if (signedArea(ring) > 0.0f) std::reverse(ring.begin(), ring.end());
    rings_.push_back(std::move(ring));
}

float NavPolygonBuilder::signedArea(const Ring& r) const {
    float area = 0.0f;
    for (size_t k = 0; k < r.size(); ++k) {
        glm::vec2 u = points_[r[k]], w = points_[r[(k + 1) % r.size()]];
        area += u.x * w.y - w.x * u.y;
    }
    return area;
}

NavPolygons NavPolygonBuilder::finish() {
    NavPolygons out;
    out.vertices.reserve(points_.size());
    for (glm::vec2 p : points_) out.vertices.push_back({p.x, y_, p.y});
    out.polygons.reserve(rings_.size());
    std::unordered_map<std::uint64_t, std::pair<size_t, int>> open;
    for (size_t r = 0; r < rings_.size(); ++r) {
        NavPolygons::Polygon poly;
        poly.neighbours.fill(NavPolygons::kWall);
        size_t index = out.polygons.size();
        const Ring& ring = rings_[r];
        for (size_t k = 0; k < ring.size(); ++k) poly.verts[k] = ring[k];
        poly.count = static_cast<int>(ring.size());
        out.polygons.push_back(poly);
        for (size_t k = 0; k < ring.size(); ++k) {
            auto key = edgeKey(ring[k], ring[(k + 1) % ring.size()]);
            auto [it, first] = open.try_emplace(key, index, static_cast<int>(k));
            if (first) continue;
            auto [other, edge] = it->second;
            out.polygons[index].neighbours[k] = static_cast<unsigned short>(other);
            out.polygons[other].neighbours[static_cast<size_t>(edge)] =
                static_cast<unsigned short>(index);
            open.erase(it);
        }
    }
    return out;
}
