#pragma once
// The six planes of a view-projection matrix, each as (normal, distance) pointing inward,
// for telling whether world-space boxes can be in a camera's view.
#include <algorithm>
#include <glm/glm.hpp>

struct Frustum {
    glm::vec4 planes[6];

    explicit Frustum(const glm::mat4& m) {
        auto row = [&m](int r) { return glm::vec4(m[0][r], m[1][r], m[2][r], m[3][r]); };
        planes[0] = row(3) + row(0);
        planes[1] = row(3) - row(0);
        planes[2] = row(3) + row(1);
        planes[3] = row(3) - row(1);
        planes[4] = row(3) + row(2);
        planes[5] = row(3) - row(2);
        for (auto& p : planes) p /= std::max(glm::length(glm::vec3(p)), 1e-20f);
    }
    // False only when the box lies wholly outside one plane.
    bool intersects(glm::vec3 lo, glm::vec3 hi) const {
        for (const auto& p : planes) {
            glm::vec3 v(p.x >= 0 ? hi.x : lo.x, p.y >= 0 ? hi.y : lo.y, p.z >= 0 ? hi.z : lo.z);
            if (glm::dot(glm::vec3(p), v) + p.w < 0.0f) return false;
        }
        return true;
    }
    bool intersectsSphere(glm::vec3 centre, float radius) const {
        for (const auto& p : planes) {
            if (glm::dot(glm::vec3(p), centre) + p.w < -radius) return false;
        }
        return true;
    }
};
