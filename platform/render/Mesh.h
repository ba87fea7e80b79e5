#pragma once
// Triangle mesh data on the CPU: positions, normals, texture coordinates and indices.
// The renderer uploads a mesh once and again only when its version changes; meshes are
// shared between renderers through shared_ptr<const Mesh>.
// Units are world units; the factories build meshes centred on the origin, +Y up.
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

struct Mesh {
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;      // one per position, unit length
    std::vector<glm::vec2> uvs;          // one per position; v = 0 at the bottom of the texture
    std::vector<std::uint32_t> indices;  // triangles, counter-clockwise seen from outside
    std::uint32_t version = 0;           // bump after changing the data so GPU copies refresh
    // A plainer copy of the same shape, drawn in its place where the pieces are small on
    // screen: when every piece of a group in a camera's view is under coarserBelowPixels
    // across (its bounding sphere's height on screen). It may have a coarser copy of its own.
    std::shared_ptr<const Mesh> coarser;
    float coarserBelowPixels = 0.0f;

    glm::vec3 boundsMin() const;
    glm::vec3 boundsMax() const;

    // A box of the given size; each face maps the whole texture.
    static std::shared_ptr<Mesh> box(const glm::vec3& size = glm::vec3(1.0f));
    // A flat quad in the XZ plane facing +Y.
    static std::shared_ptr<Mesh> plane(float width = 1.0f, float depth = 1.0f);
    static std::shared_ptr<Mesh> sphere(float radius = 0.5f, int segments = 24, int rings = 16);
    // Along Y, from -height/2 to +height/2, with caps.
    static std::shared_ptr<Mesh> cylinder(float radius = 0.5f, float height = 2.0f,
                                          int segments = 24);
    // Along Y; height is the whole length including the two hemispheres.
    static std::shared_ptr<Mesh> capsule(float radius = 0.5f, float height = 2.0f,
                                         int segments = 24, int capRings = 8);
};
