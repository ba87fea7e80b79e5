#include "platform/nav/NavPolygons.h"

#include <DetourNavMeshBuilder.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/nav/NavBuildSettings.h"

namespace {
constexpr unsigned char kWalkableArea = 63;  // Recast's walkable area id
constexpr unsigned short kWalkFlag = 1;      // the flag the query filter includes
constexpr float kFinestCell = 0.01f;         // vertices are stored on a grid this fine
constexpr float kMaxCells = 60000.0f;        // ... which must fit an unsigned short
}  // namespace

bool createDetourData(const NavPolygons& mesh, const NavBuildSettings& settings,
                      unsigned char** data, int* dataSize) {
    *data = nullptr;
    *dataSize = 0;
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
    float cs = std::max(kFinestCell, std::max(extent.x, extent.z) / kMaxCells);
    float ch = std::max(kFinestCell, extent.y / kMaxCells);
    hi.y += settings.agentHeight;  // room above the floor, as a voxel build leaves it
    std::vector<unsigned short> verts;
    verts.reserve(mesh.vertices.size() * 3);
    for (const glm::vec3& v : mesh.vertices) {
        verts.push_back(static_cast<unsigned short>(std::lround((v.x - lo.x) / cs)));
        verts.push_back(static_cast<unsigned short>(std::lround((v.y - lo.y) / ch)));
        verts.push_back(static_cast<unsigned short>(std::lround((v.z - lo.z) / cs)));
    }
    const int nvp = NavPolygons::kMaxVerts;
    std::vector<unsigned short> polys(mesh.polygons.size() * 2 * nvp, NavPolygons::kWall);
    for (size_t i = 0; i < mesh.polygons.size(); ++i) {
        const NavPolygons::Polygon& p = mesh.polygons[i];
        unsigned short* out = &polys[i * 2 * nvp];
        for (int k = 0; k < p.count; ++k) {
            out[k] = p.verts[static_cast<size_t>(k)];
            out[nvp + k] = p.neighbours[static_cast<size_t>(k)];
        }
    }
    std::vector<unsigned char> areas(mesh.polygons.size(), kWalkableArea);
    std::vector<unsigned short> flags(mesh.polygons.size(), kWalkFlag);

    dtNavMeshCreateParams params{};
    params.verts = verts.data();
    params.vertCount = static_cast<int>(mesh.vertices.size());
    params.polys = polys.data();
    params.polyAreas = areas.data();
    params.polyFlags = flags.data();
    params.polyCount = static_cast<int>(mesh.polygons.size());
    params.nvp = nvp;
    // No detail mesh: the floor is flat, and Detour triangulates the polygons itself.
    params.walkableHeight = settings.agentHeight;
    params.walkableRadius = settings.agentRadius;
    params.walkableClimb = settings.agentClimb;
    params.bmin[0] = lo.x;
    params.bmin[1] = lo.y;
    params.bmin[2] = lo.z;
    params.bmax[0] = hi.x;
    params.bmax[1] = hi.y;
    params.bmax[2] = hi.z;
    params.cs = cs;
    params.ch = ch;
    params.buildBvTree = true;
    return dtCreateNavMeshData(&params, data, dataSize);
}
