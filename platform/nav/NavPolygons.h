#pragma once
// Walkable convex polygons on a floor, as Detour takes them: vertices in world space and, per
// polygon, up to six vertex indices and, for the edge from each vertex to the next, the index
// of the polygon across it or kWall. Polygons are wound (x0, z0) -> (x0, z1) -> (x1, z1) ->
// (x1, z0) for x0 < x1, z0 < z1 (the other way round Detour finds wrong routes).
#include <array>
#include <glm/glm.hpp>
#include <vector>

struct NavBuildSettings;

struct NavPolygons {
    static constexpr int kMaxVerts = 6;
    static constexpr unsigned short kWall = 0xffff;
    struct Polygon {
        std::array<unsigned short, kMaxVerts> verts{};
        std::array<unsigned short, kMaxVerts> neighbours{};
        int count = 0;
    };
    std::vector<glm::vec3> vertices;
    std::vector<Polygon> polygons;
};

// Polygon mesh data in, Detour mesh data out (dtCreateNavMeshData), from the numbers
// packNavPolygons (NavPolygonData.h) makes, which the browser build hands its own Detour. On
// success data points to memory from dtAlloc that the caller hands to a dtNavMesh or frees
// with dtFree.
bool createDetourData(const NavPolygons& polygons, const NavBuildSettings& settings,
                      unsigned char** data, int* dataSize);
