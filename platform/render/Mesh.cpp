/*
 * Builds primitive shapes by appending vertices and triangles to a fresh mesh. Flat faces come
 * from addQuad and addDisc, round sides from addLathe, which sweeps a profile of rings around Y;
 * sphere and capsule differ only in the profile they hand it. Each helper takes the current vertex
 * count as its base index before adding anything, so pieces can be appended in sequence to one
 * mesh. All of them must keep the same winding, or parts of a shape would face inward.
 */
#include "platform/render/Mesh.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

namespace {
void addVertex(Mesh& m, glm::vec3 p, glm::vec3 n, glm::vec2 uv) {
    m.positions.push_back(p);
    m.normals.push_back(n);
    m.uvs.push_back(uv);
}

// A quad from corner a spanning u and v, facing n. In our left-handed world a triangle
// faces the viewer (counter-clockwise on screen) when cross(p1 - p0, p2 - p0) points away
// from the viewer, so the order is chosen from the sign of cross(u, v) . n.
void addQuad(Mesh& m, glm::vec3 a, glm::vec3 u, glm::vec3 v, glm::vec3 n) {
    auto base = static_cast<std::uint32_t>(m.positions.size());
    addVertex(m, a, n, {0, 0});
    addVertex(m, a + u, n, {1, 0});
    addVertex(m, a + u + v, n, {1, 1});
    addVertex(m, a + v, n, {0, 1});
    // For the top of a box, u is +X and v is +Z, so cross(u, v) points to -Y, against the normal,
    // and the corners keep their order. Swapping u and v would take the other branch and still
    // face the same way.
    if (glm::dot(glm::cross(u, v), n) < 0.0f) {
        m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    } else {
        m.indices.insert(m.indices.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
    }
}

// Rings of vertices around Y: ring i at height ys[i] with radius rs[i]; normals given per
// ring as (radial scale, y) pairs. Produces the side surface with uv wrapping once.
void addLathe(Mesh& m, const std::vector<float>& ys, const std::vector<float>& rs,
              const std::vector<glm::vec2>& ns, const std::vector<float>& vs, int segments) {
    auto base = static_cast<std::uint32_t>(m.positions.size());
    // One extra column repeats the first position with u = 1, so the texture closes at the seam
    // instead of running backwards across the last segment. 24 segments give 25 vertices per ring.
    const int cols = segments + 1;
    for (size_t i = 0; i < ys.size(); ++i) {
        for (int s = 0; s <= segments; ++s) {
            float a = glm::two_pi<float>() * static_cast<float>(s) / static_cast<float>(segments);
            float c = std::cos(a), sn = std::sin(a);
            glm::vec3 n = glm::normalize(glm::vec3(c * ns[i].x, ns[i].y, sn * ns[i].x));
            addVertex(m, {c * rs[i], ys[i], sn * rs[i]}, n,
                      {static_cast<float>(s) / static_cast<float>(segments), vs[i]});
        }
    }
    for (size_t i = 0; i + 1 < ys.size(); ++i) {
        for (int s = 0; s < segments; ++s) {
            // a and b are neighbours on ring i, c and d sit directly above them on ring i + 1.
            // Rings must therefore be given from bottom to top, or the surface turns inside out.
            std::uint32_t a = base + static_cast<std::uint32_t>(i * cols + s);
            std::uint32_t b = a + 1;
            std::uint32_t c = a + static_cast<std::uint32_t>(cols);
            std::uint32_t d = c + 1;
            // Seen from outside, the angle grows to the right and the rings upward.
            m.indices.insert(m.indices.end(), {a, b, c, b, d, c});
        }
    }
}

void addDisc(Mesh& m, float y, float radius, bool up, int segments) {
    // The centre is the fan's first vertex and the rim follows it, so rim vertex s is at centre +
    // 1 + s. The rim's last vertex repeats its first, which lets a + 1 close the circle without
    // wrapping.
    auto centre = static_cast<std::uint32_t>(m.positions.size());
    glm::vec3 n(0, up ? 1.0f : -1.0f, 0);
    addVertex(m, {0, y, 0}, n, {0.5f, 0.5f});
    for (int s = 0; s <= segments; ++s) {
        float a = glm::two_pi<float>() * static_cast<float>(s) / static_cast<float>(segments);
        float c = std::cos(a), sn = std::sin(a);
        addVertex(m, {c * radius, y, sn * radius}, n, {0.5f + 0.5f * c, 0.5f + 0.5f * sn});
    }
    for (int s = 0; s < segments; ++s) {
        std::uint32_t a = centre + 1 + static_cast<std::uint32_t>(s);
        if (up) {
            m.indices.insert(m.indices.end(), {centre, a, a + 1});
        } else {
            m.indices.insert(m.indices.end(), {centre, a + 1, a});
        }
    }
}
}  // namespace

glm::vec3 Mesh::boundsMin() const {
    // An empty mesh gives a zero box at the origin, since front() needs at least one element.
    if (positions.empty()) return glm::vec3(0.0f);
    glm::vec3 r = positions.front();
    for (const auto& p : positions) r = glm::min(r, p);
    return r;
}

glm::vec3 Mesh::boundsMax() const {
    if (positions.empty()) return glm::vec3(0.0f);
    glm::vec3 r = positions.front();
    for (const auto& p : positions) r = glm::max(r, p);
    return r;
}

std::shared_ptr<Mesh> Mesh::box(const glm::vec3& size) {
    auto m = std::make_shared<Mesh>();
    glm::vec3 h = size * 0.5f;
    glm::vec3 X(size.x, 0, 0), Y(0, size.y, 0), Z(0, 0, size.z);
    // Each side starts at its lower left corner as seen from outside, with u to the viewer's right
    // and v upward, so textures stand upright and unmirrored. Faces share no vertices because each
    // needs its own normal.
    addQuad(*m, {-h.x, -h.y, -h.z}, X, Y, {0, 0, -1});  // back (-Z)
    addQuad(*m, {h.x, -h.y, h.z}, -X, Y, {0, 0, 1});    // front (+Z)
    addQuad(*m, {h.x, -h.y, -h.z}, Z, Y, {1, 0, 0});    // right (+X)
    addQuad(*m, {-h.x, -h.y, h.z}, -Z, Y, {-1, 0, 0});  // left (-X)
    addQuad(*m, {-h.x, h.y, -h.z}, X, Z, {0, 1, 0});    // top (+Y)
    addQuad(*m, {-h.x, -h.y, h.z}, X, -Z, {0, -1, 0});  // bottom (-Y)
    return m;
}

std::shared_ptr<Mesh> Mesh::plane(float width, float depth) {
    auto m = std::make_shared<Mesh>();
    addQuad(*m, {-width * 0.5f, 0, -depth * 0.5f}, {width, 0, 0}, {0, 0, depth}, {0, 1, 0});
    return m;
}

std::shared_ptr<Mesh> Mesh::sphere(float radius, int segments, int rings) {
    auto m = std::make_shared<Mesh>();
    segments = std::max(segments, 3);
    rings = std::max(rings, 2);
    std::vector<float> ys, rs, vs;
    std::vector<glm::vec2> ns;
    for (int r = 0; r <= rings; ++r) {
        // Latitude runs from -90 degrees at the bottom pole to +90 at the top; with 16 rings, r =
        // 8 is the equator. On a sphere the normal is the position's direction, so the same sine
        // and cosine serve both.
        float phi = glm::pi<float>() * (static_cast<float>(r) / static_cast<float>(rings) - 0.5f);
        ys.push_back(radius * std::sin(phi));
        rs.push_back(radius * std::cos(phi));
        ns.push_back({std::cos(phi), std::sin(phi)});
        vs.push_back(static_cast<float>(r) / static_cast<float>(rings));
    }
    addLathe(*m, ys, rs, ns, vs, segments);
    return m;
}

std::shared_ptr<Mesh> Mesh::cylinder(float radius, float height, int segments) {
    auto m = std::make_shared<Mesh>();
    segments = std::max(segments, 3);
    float h = height * 0.5f;
    addLathe(*m, {-h, h}, {radius, radius}, {{1, 0}, {1, 0}}, {0, 1}, segments);
    // The caps bring their own rim vertices with vertical normals, which keeps the edge sharp
    // against the side's radial ones.
    addDisc(*m, h, radius, true, segments);
    addDisc(*m, -h, radius, false, segments);
    return m;
}

std::shared_ptr<Mesh> Mesh::capsule(float radius, float height, int segments, int capRings) {
    auto m = std::make_shared<Mesh>();
    segments = std::max(segments, 3);
    capRings = std::max(capRings, 1);
    // With radius 0.5 and height 2 the straight part runs from -0.5 to 0.5. A height below twice
    // the radius clamps this to 0 and yields a sphere of that radius, taller than asked.
    float half = std::max(height * 0.5f - radius, 0.0f);  // half length of the straight part
    std::vector<float> ys, rs, vs;
    std::vector<glm::vec2> ns;
    auto ring = [&](float phi, float centre) {
        ys.push_back(centre + radius * std::sin(phi));
        rs.push_back(radius * std::cos(phi));
        ns.push_back({std::cos(phi), std::sin(phi)});
    };
    // The lower cap ends and the upper one starts at angle 0, so each has a full-radius ring; the
    // lathe joins those two rings into the straight side.
    for (int r = 0; r <= capRings; ++r) {
        ring(glm::half_pi<float>() * (static_cast<float>(r) / static_cast<float>(capRings) - 1.0f),
             -half);
    }
    for (int r = 0; r <= capRings; ++r) {
        ring(glm::half_pi<float>() * static_cast<float>(r) / static_cast<float>(capRings), half);
    }
    float total = half * 2.0f + radius * 2.0f;
    // v follows height rather than ring number, so the texture is not squeezed into the caps: for
    // radius 0.5 and height 2, the ring at y = -0.5 gets 0.5 / 2 = 0.25.
    for (float y : ys) vs.push_back(total > 0.0f ? (y + half + radius) / total : 0.0f);
    addLathe(*m, ys, rs, ns, vs, segments);
    return m;
}
