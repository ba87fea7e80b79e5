#pragma once
// Walkable polygons (NavPolygons) as Detour's mesh-building step takes them: vertices on a
// grid of cells (cs across, ch up) counted from bmin, and per polygon kMaxVerts vertex indices
// then kMaxVerts neighbour indices (NavPolygons::kWall for none or unused). The step itself is
// Detour's (dtCreateNavMeshData on the desktop, the browser module's createNavMeshData), so
// both builds start from the same numbers.
#include <glm/glm.hpp>
#include <vector>

#include "platform/nav/NavPolygons.h"

struct NavBuildSettings;

struct NavPolygonData {
    static constexpr int kNvp = NavPolygons::kMaxVerts;
    std::vector<unsigned short> verts;  // x, y, z per vertex
    std::vector<unsigned short> polys;  // 2 * kNvp per polygon
    int vertCount = 0;
    int polyCount = 0;
    glm::vec3 bmin{0.0f}, bmax{0.0f};  // bmax.y has the agent's height of room above the floor
    float cs = 0.0f, ch = 0.0f;
};

// False when there are no polygons or more vertices or polygons than Detour can index.
bool packNavPolygons(const NavPolygons& polygons, const NavBuildSettings& settings,
                     NavPolygonData& out);
