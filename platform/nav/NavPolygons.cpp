/*
 * Hands packed polygons to Detour and returns the tile data it allocates. Packing comes first and
 * can refuse the mesh, in which case the caller gets a null pointer and size 0. Every polygon
 * receives the same area and flag, so none is costed or filtered differently from another.
 */
#include "platform/nav/NavPolygons.h"

#include <DetourNavMeshBuilder.h>

#include <vector>

#include "platform/nav/NavBuildSettings.h"
#include "platform/nav/NavPolygonData.h"

namespace {
constexpr unsigned char kWalkableArea = 63;  // Recast's walkable area id
constexpr unsigned short kWalkFlag = 1;      // the flag the query filter includes
}  // namespace

bool createDetourData(const NavPolygons& mesh, const NavBuildSettings& settings,
                      unsigned char** data, int* dataSize) {
    *data = nullptr;
    *dataSize = 0;
    NavPolygonData packed;
    if (!packNavPolygons(mesh, settings, packed)) return false;
    std::vector<unsigned char> areas(mesh.polygons.size(), kWalkableArea);
    std::vector<unsigned short> flags(mesh.polygons.size(), kWalkFlag);

    // Zeroed, so the detail mesh and off-mesh link fields left unset read as absent. The params
    // merely point into packed, areas and flags, which must therefore live until
    // dtCreateNavMeshData returns.
    dtNavMeshCreateParams params{};
    params.verts = packed.verts.data();
    params.vertCount = packed.vertCount;
    params.polys = packed.polys.data();
    params.polyAreas = areas.data();
    params.polyFlags = flags.data();
    params.polyCount = packed.polyCount;
    params.nvp = NavPolygonData::kNvp;
    // No detail mesh: the floor is flat, and Detour triangulates the polygons itself.
    params.walkableHeight = settings.agentHeight;
    params.walkableRadius = settings.agentRadius;
    params.walkableClimb = settings.agentClimb;
    for (int k = 0; k < 3; ++k) {
        params.bmin[k] = packed.bmin[k];
        params.bmax[k] = packed.bmax[k];
    }
    params.cs = packed.cs;
    params.ch = packed.ch;
    params.buildBvTree = true;
    return dtCreateNavMeshData(&params, data, dataSize);
}
