/*
 * Turns loose convex rings into indexed polygons that know their neighbours. Corners entering
 * through add become vertex indices by rounded position, so two rings share an edge when both name
 * the same two indices. finish copies the rings out in the order they were added, which makes a
 * ring's place in rings_ its polygon index, and then links them. No edge is split here, so callers
 * must give neighbouring rings matching corners along their common side.
 */
#include "platform/nav/NavPolygonBuilder.h"

#include <algorithm>
#include <cmath>

NavPolygonBuilder::NavPolygonBuilder(float floorY, size_t expectedPolygons) : y_(floorY) {
    rings_.reserve(expectedPolygons);
    ringCorners_.reserve(expectedPolygons * 4);
    points_.reserve(expectedPolygons * 2);
    index_.reserve(expectedPolygons * 2);
}

// Rounding to a tenth of a millimetre lets a corner computed from two cells share a key despite
// small float noise. The 2^30 offset keeps negative coordinates positive down to about -107 km:
// -1.25 becomes 1073741824 - 12500 = 1073729324.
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

void NavPolygonBuilder::add(std::span<const glm::vec2> points) {
    const size_t start = ringCorners_.size();
    for (glm::vec2 c : points) {
        unsigned short v = vertex(c);
        if (ringCorners_.size() > start && ringCorners_.back() == v) continue;
        ringCorners_.push_back(v);
    }
    if (ringCorners_.size() - start > 1 && ringCorners_[start] == ringCorners_.back()) {
        ringCorners_.pop_back();
    }
    Ring ring{start, ringCorners_.size() - start};
    if (ring.count < 3) {
        // Fewer than three distinct corners enclose nothing, so the ring's indices are taken back.
        // Vertices it introduced stay in points_ and index_.
        ringCorners_.resize(start);
        return;
    }
    // Detour's winding, (x0, z0) -> (x0, z1) -> (x1, z1), has a negative area here.
    if (signedArea(corners(ring)) > 0.0f) {
        std::reverse(ringCorners_.begin() + static_cast<std::ptrdiff_t>(start), ringCorners_.end());
    }
    rings_.push_back(ring);
}

// Shoelace sum, twice the real area; add needs just its sign. (0,0), (0,1), (1,1) gives 0 - 1 + 0
// = -1, already Detour's winding.
float NavPolygonBuilder::signedArea(std::span<const unsigned short> r) const {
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
    for (const Ring& ring : rings_) {
        NavPolygons::Polygon poly;
        // Zero would name polygon 0 as a neighbour, so sides start as walls until linkSharedEdges
        // pairs them.
        poly.neighbours.fill(NavPolygons::kWall);
        std::span<const unsigned short> c = corners(ring);
        std::copy(c.begin(), c.end(), poly.verts.begin());
        poly.count = static_cast<int>(c.size());
        out.polygons.push_back(poly);
    }
    linkSharedEdges(out);
    return out;
}

// Links the polygons across each edge two of them share: the edges by their two vertices,
// in the order the polygons came, each one paired with the next of the same two vertices.
// Each edge sorts as one number: its vertices, then its polygon, then its side.
void NavPolygonBuilder::linkSharedEdges(NavPolygons& out) const {
    // Three bits hold sides 0 to 7, enough for six corners; with 21 for the polygon and 32 for the
    // vertex pair, a key takes 56 of 64 bits.
    constexpr int kSideBits = 3, kPolygonBits = 21;
    constexpr std::uint64_t kSides = (1u << kSideBits) - 1, kPolygons = (1u << kPolygonBits) - 1;
    std::vector<std::uint64_t> edges;
    edges.reserve(ringCorners_.size());
    for (size_t p = 0; p < rings_.size(); ++p) {
        std::span<const unsigned short> c = corners(rings_[p]);
        for (size_t k = 0; k < c.size(); ++k) {
            edges.push_back(edgeKey(c[k], c[(k + 1) % c.size()]) << (kPolygonBits + kSideBits) |
                            (p & kPolygons) << kSideBits | k);
        }
    }
    std::sort(edges.begin(), edges.end());
    auto vertices = [](std::uint64_t e) { return e >> (kPolygonBits + kSideBits); };
    auto polygon = [](std::uint64_t e) { return static_cast<size_t>(e >> kSideBits & kPolygons); };
    auto side = [](std::uint64_t e) { return static_cast<size_t>(e & kSides); };
    for (size_t i = 0; i + 1 < edges.size(); ++i) {
        std::uint64_t a = edges[i], b = edges[i + 1];
        if (vertices(a) != vertices(b)) continue;
        out.polygons[polygon(a)].neighbours[side(a)] = static_cast<unsigned short>(polygon(b));
        out.polygons[polygon(b)].neighbours[side(b)] = static_cast<unsigned short>(polygon(a));
        // Steps past the partner too, so a third polygon on the same edge cannot overwrite the
        // link just made.
        ++i;
    }
}
