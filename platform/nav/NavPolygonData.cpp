/*
 * Converts world-space polygons to the integer arrays Detour's builder reads. The bounds of the
 * vertices set the cell sizes, positions are then rounded to cells counted from the lower bound,
 * and indices are copied unchanged. The output is reset first, so a refused mesh leaves it empty.
 */
#include "platform/nav/NavPolygonData.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/nav/NavBuildSettings.h"

namespace {
constexpr float kFinestCell = 0.01f;   // vertices are stored on a grid this fine
constexpr float kMaxCells = 60000.0f;  // ... which must fit an unsigned short
}  // namespace

bool packNavPolygons(const NavPolygons& mesh, const NavBuildSettings& settings,
                     NavPolygonData& out) {
    out = NavPolygonData{};
    // Indices must stay below 0xffff, since that value marks a wall or an unused slot.
    if (mesh.polygons.empty() || mesh.vertices.size() >= NavPolygons::kWall ||
        mesh.polygons.size() >= NavPolygons::kWall) {
        return false;
    }
    glm::vec3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
    for (const glm::vec3& v : mesh.vertices) {
        lo = glm::min(lo, v);
        hi = glm::max(hi, v);
    }
    glm::vec3 extent = hi - lo;
    // The finest cell serves up to 600 m; a 1200 m level gets 1200 / 60000 = 0.02 m. On a flat
    // floor extent.y is 0, and the lower limit keeps ch from dividing by zero.
    out.cs = std::max(kFinestCell, std::max(extent.x, extent.z) / kMaxCells);
    out.ch = std::max(kFinestCell, extent.y / kMaxCells);
    hi.y += settings.agentHeight;  // room above the floor, as a voxel build leaves it
    out.bmin = lo;
    out.bmax = hi;
    out.verts.reserve(mesh.vertices.size() * 3);
    for (const glm::vec3& v : mesh.vertices) {
        out.verts.push_back(static_cast<unsigned short>(std::lround((v.x - lo.x) / out.cs)));
        out.verts.push_back(static_cast<unsigned short>(std::lround((v.y - lo.y) / out.ch)));
        out.verts.push_back(static_cast<unsigned short>(std::lround((v.z - lo.z) / out.cs)));
    }
    const int nvp = NavPolygonData::kNvp;
    out.polys.assign(mesh.polygons.size() * 2 * nvp, NavPolygons::kWall);
    for (size_t i = 0; i < mesh.polygons.size(); ++i) {
        const NavPolygons::Polygon& p = mesh.polygons[i];
        // With six slots, polygon 2 starts at 24: vertices in 24 to 29, neighbours in 30 to 35.
        unsigned short* row = &out.polys[i * 2 * nvp];
        for (int k = 0; k < p.count; ++k) {
            row[k] = p.verts[static_cast<size_t>(k)];
            row[nvp + k] = p.neighbours[static_cast<size_t>(k)];
        }
    }
    out.vertCount = static_cast<int>(mesh.vertices.size());
    out.polyCount = static_cast<int>(mesh.polygons.size());
    return true;
}
