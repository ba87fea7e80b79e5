/*
 * Builds the scene's navigation mesh from its colliders. collect turns the enabled, solid ones on
 * the chosen layers into world-space boxes or triangles, and the result goes to NavWorld. Given a
 * grid layout, buildNavMesh first tries the polygons of a NavGrid and falls back to the same
 * collected geometry when the grid or its polygons are refused. shapes_ and fromGrid_ record what
 * the last attempt used.
 */
#include "platform/nav/NavSurface.h"

#include <algorithm>
#include <array>
#include <optional>

#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/nav/NavGrid.h"
#include "platform/nav/NavWorld.h"
#include "platform/physics/Collider.h"

namespace {
// Whether every axis of m is parallel to a world axis (quarter turns, scale, no shear to
// speak of): then the box is its own world bounds.
bool axisAligned(const glm::mat4& m) {
    // The columns of m are the box's axes in world space. A quarter turn gives (0, 0, -2), sum 2
    // and largest 2, which passes; a 45 degree turn gives (0.71, 0, 0.71), sum 1.42 against 0.71,
    // which fails.
    for (int i = 0; i < 3; ++i) {
        glm::vec3 a = glm::abs(glm::vec3(m[i]));
        float big = std::max({a.x, a.y, a.z});
        if (a.x + a.y + a.z > big * (1.0f + 1e-4f)) return false;
    }
    return true;
}

// A collider's box in world space: an axis-aligned box when it is one, else its triangles
// wound so that Recast sees their normals pointing out (top faces up, and so walkable).
void appendBox(const Collider& c, NavWorld::Geometry& out) {
    glm::vec3 lo, hi;
    c.localBounds(lo, hi);
    glm::mat4 m = c.transform().localToWorldMatrix();
    if (axisAligned(m)) {
        // Two opposite corners are enough, but a quarter turn or negative scale can swap their
        // coordinates, so min and max are taken again. NavGrid reads the boxes as such pairs.
        glm::vec3 a(m * glm::vec4(lo, 1.0f)), b(m * glm::vec4(hi, 1.0f));
        out.boxes.push_back(glm::min(a, b));
        out.boxes.push_back(glm::max(a, b));
        return;
    }
    std::array<glm::vec3, 8> p;
    // Bits 0, 1 and 2 of i pick hi over lo in x, y and z: corner 5 is (hi.x, lo.y, hi.z). The face
    // table relies on this numbering and walks round each face's rim.
    for (int i = 0; i < 8; ++i) {
        glm::vec3 l((i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z);
        p[static_cast<size_t>(i)] = glm::vec3(m * glm::vec4(l, 1.0f));
    }
    glm::vec3 mid = glm::vec3(m * glm::vec4((lo + hi) * 0.5f, 1.0f));
    static constexpr int faces[6][4] = {{0, 1, 3, 2}, {4, 6, 7, 5}, {0, 4, 5, 1},
                                        {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 5, 7, 3}};
    for (const auto& f : faces) {
        glm::vec3 a = p[static_cast<size_t>(f[0])], b = p[static_cast<size_t>(f[1])];
        glm::vec3 cc = p[static_cast<size_t>(f[2])], d = p[static_cast<size_t>(f[3])];
        glm::vec3 centre = (a + b + cc + d) * 0.25f;
        // Recast's normal is (v1 - v0) x (v2 - v0).
        bool outward = glm::dot(glm::cross(b - a, cc - a), centre - mid) >= 0.0f;
        // Swapping two opposite corners reverses the winding and keeps the rim order. Testing each
        // face against the box's middle also covers mirrored transforms.
        if (!outward) std::swap(b, d);
        out.triangles.insert(out.triangles.end(), {a, b, cc, a, cc, d});
    }
}
}  // namespace

NavWorld::Geometry NavSurface::collect() const {
    NavWorld::Geometry geometry;
    for (Collider* c : scene().findObjectsOfType<Collider>()) {
        if (!c->enabled() || c->isTrigger) continue;
        if ((layerMask & Layers::mask(c->gameObject().layer())) == 0) continue;
        appendBox(*c, geometry);
    }
    return geometry;
}

bool NavSurface::buildNavMesh() {
    return build(collect());
}

bool NavSurface::build(const NavWorld::Geometry& geometry) {
    fromGrid_ = false;
    // A turned box arrives as 12 triangles and counts as 12 shapes, so two aligned boxes and one
    // turned box make 14.
    shapes_ = static_cast<int>(geometry.triangles.size() / 3 + geometry.boxes.size() / 2);
    bool ok = scene().system<NavWorld>().build(geometry, settings);
    if (ok) {
        Log::info("nav", "navigation mesh built from " + std::to_string(shapes_) + " shapes",
                  &gameObject());
    }
    return ok;
}

bool NavSurface::buildNavMesh(const NavGridLayout& layout) {
    NavWorld::Geometry geometry = collect();
    // The grid reads boxes alone, so a single turned collider rules it out; otherwise its
    // triangles would be missing from the mesh.
    std::optional<NavGrid> grid = geometry.triangles.empty()
                                      ? NavGrid::fromBoxes(layout, geometry.boxes, settings)
                                      : std::nullopt;
    if (!grid) {
        Log::info("nav", "the colliders do not follow the grid; building from their shapes",
                  &gameObject());
        return build(geometry);
    }
    NavPolygons polygons = grid->polygons(settings.agentRadius);
    if (!scene().system<NavWorld>().buildFromPolygons(polygons, settings)) return build(geometry);
    shapes_ = static_cast<int>(geometry.boxes.size() / 2);
    // Set once the polygons are accepted, since the fallback through build leaves it false.
    fromGrid_ = true;
    Log::info("nav",
              "navigation mesh built from a grid of " + std::to_string(grid->floorCount()) +
                  " floor cells (" + std::to_string(polygons.polygons.size()) + " polygons)",
              &gameObject());
    return true;
}
