#include "platform/nav/NavSurface.h"

#include <array>

#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/nav/NavWorld.h"
#include "platform/physics/Collider.h"

namespace {
// The 12 triangles of a collider's box in world space, each wound so that Recast sees its
// normal pointing out of the box (top faces up, and so walkable).
void appendBox(const Collider& c, std::vector<glm::vec3>& out) {
    glm::vec3 lo, hi;
    c.localBounds(lo, hi);
    glm::mat4 m = c.transform().localToWorldMatrix();
    std::array<glm::vec3, 8> p;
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
        if (!outward) std::swap(b, d);
        out.insert(out.end(), {a, b, cc, a, cc, d});
    }
}
}  // namespace

bool NavSurface::buildNavMesh() {
    std::vector<glm::vec3> tris;
    for (Collider* c : scene().findObjectsOfType<Collider>()) {
        if (!c->enabled() || c->isTrigger) continue;
        if ((layerMask & Layers::mask(c->gameObject().layer())) == 0) continue;
        appendBox(*c, tris);
    }
    triangles_ = static_cast<int>(tris.size() / 3);
    bool ok = scene().system<NavWorld>().build(tris, settings);
    if (ok) {
        Log::info("nav", "navigation mesh built from " + std::to_string(triangles_) + " triangles",
                  &gameObject());
    }
    return ok;
}
