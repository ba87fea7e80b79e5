#pragma once
// Builds the scene's navigation mesh, on request and synchronously, from the colliders of
// the objects on the layers it collects. Boxes are taken exactly; spheres and capsules as
// their enclosing boxes. Triggers and disabled or inactive colliders are left out.
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/nav/NavBuildSettings.h"
#include "platform/nav/NavGridLayout.h"
#include "platform/nav/NavWorld.h"

class NavSurface : public Component {
public:
    NavBuildSettings settings;
    std::uint32_t layerMask = 1u << 0;  // the layers whose colliders are walked on or block

    // Replaces the scene's mesh; agents already placed are put back on the new one.
    // Returns false (and logs why) when nothing could be built.
    bool buildNavMesh();
    // The same for a level made of square cells (a maze): when every collider collected is a
    // floor tile over whole cells or a wall along cell borders, the mesh is made from the
    // grid's polygons (NavGrid.h), far faster; otherwise (or where the navigation has no
    // polygon build) as above.
    bool buildNavMesh(const NavGridLayout& grid);
    // The geometry a build is handed: the boxes and triangles of the colliders collected.
    NavWorld::Geometry collect() const;
    int lastShapeCount() const { return shapes_; }  // boxes and triangles handed to the build
    bool lastBuiltFromGrid() const { return fromGrid_; }

private:
    bool build(const NavWorld::Geometry& geometry);

    int shapes_ = 0;
    bool fromGrid_ = false;
};
