#pragma once
// The navigation of one scene on Detour: the mesh NavSurface builds, path queries on it, and
// the crowd that moves every NavAgent. frameUpdate steps the crowd and writes the agents'
// positions into their transforms.
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "platform/core/SceneSystem.h"
#include "platform/nav/NavBuildSettings.h"
#include "platform/nav/NavPolygons.h"

class NavAgent;
class Scene;

class NavWorld : public SceneSystem {
public:
    static constexpr int kMaxAgents = 128;

    explicit NavWorld(Scene& scene);
    ~NavWorld() override;
    NavWorld(const NavWorld&) = delete;
    NavWorld& operator=(const NavWorld&) = delete;

    // World-space geometry to build from: triangles as vertex triples, each wound so that
    // (v1 - v0) x (v2 - v0) points out of the solid, and axis-aligned boxes (much cheaper
    // to voxelise than their twelve triangles).
    struct Geometry {
        std::vector<glm::vec3> triangles;
        std::vector<glm::vec3> boxes;  // min, max pairs
    };
    // Replaces the mesh; agents already placed are put back on the new one.
    bool build(const Geometry& geometry, const NavBuildSettings& settings);
    // The same from walkable polygons known beforehand (a grid's cells, NavGrid): no
    // voxelising, so a maze's mesh costs a fraction of a millisecond.
    bool buildFromPolygons(const NavPolygons& polygons, const NavBuildSettings& settings);
    bool hasMesh() const;
    int polygonCount() const;

    // The corners of the straight route from the mesh point nearest to from to the one
    // nearest to to, both ends included; empty when either is off the mesh or no route
    // joins them.
    std::vector<glm::vec3> findPath(const glm::vec3& from, const glm::vec3& to) const;
    // The mesh point nearest to p within a few units; false when there is none.
    bool nearestPoint(const glm::vec3& p, glm::vec3& out) const;

    void frameUpdate(float dt) override;

    // Agent side.
    void addAgent(NavAgent& a);
    void removeAgent(NavAgent& a);
    bool requestDestination(NavAgent& a);
    bool warpAgent(NavAgent& a, const glm::vec3& position);
    float remainingDistance(const NavAgent& a) const;
    bool agentHasPath(const NavAgent& a) const;
    glm::vec3 agentVelocity(const NavAgent& a) const;

private:
    void dropMesh();
    // Takes Detour mesh data (freed here when it cannot be used) as the new mesh.
    bool adoptMesh(unsigned char* data, int dataSize);

    struct Impl;
    std::unique_ptr<Impl> impl_;
};
