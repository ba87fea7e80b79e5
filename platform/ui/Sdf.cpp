/*
 * Works out each distance directly from the geometry, with no state kept between calls. Rounding
 * comes from subtracting radius from the distance to a sharper core. Only box shrinks its core
 * first and so keeps its outer size; a polygon grows outward by its radius.
 */
#include "platform/ui/Sdf.h"

#include <cmath>

namespace sdf {
float circle(glm::vec2 p, glm::vec2 centre, float radius) {
    return glm::length(p - centre) - radius;
}

float box(glm::vec2 p, glm::vec2 centre, glm::vec2 halfSize, float radius) {
    // With half-size 1 and radius 0.2 the core is 0.8, and the rounding brings the edge back to 1.
    glm::vec2 q = glm::abs(p - centre) - halfSize + glm::vec2(radius);
    return glm::length(glm::max(q, glm::vec2(0.0f))) + glm::min(glm::max(q.x, q.y), 0.0f) - radius;
}

Turn::Turn(float angle) : cos(std::cos(angle)), sin(std::sin(angle)) {}

float turnedBox(glm::vec2 p, glm::vec2 centre, glm::vec2 halfSize, Turn turn, float radius) {
    glm::vec2 d = p - centre;
    float c = turn.cos, s = turn.sin;
    // Turns the point the opposite way instead of the box: after a quarter turn, (0, 1) from the
    // centre becomes (1, 0).
    glm::vec2 local{d.x * c + d.y * s, -d.x * s + d.y * c};
    return box(local, glm::vec2(0.0f), halfSize, radius);
}

float segment(glm::vec2 p, glm::vec2 a, glm::vec2 b, float radius) {
    glm::vec2 pa = p - a, ba = b - a;
    float len2 = glm::dot(ba, ba);
    // The nearest place along the stroke, 0 at a and 1 at b. Clamping makes the round caps; a
    // stroke of no length becomes a disc around a.
    float h = len2 > 0.0f ? glm::clamp(glm::dot(pa, ba) / len2, 0.0f, 1.0f) : 0.0f;
    return glm::length(pa - ba * h) - radius;
}

float polygon(glm::vec2 p, const glm::vec2* v, size_t count, float radius) {
    if (count < 3) return 1e9f;
    float d = glm::dot(p - v[0], p - v[0]);
    bool inside = false;
    for (size_t i = 0, j = count - 1; i < count; j = i, ++i) {
        glm::vec2 e = v[j] - v[i], w = p - v[i];
        float h = glm::clamp(glm::dot(w, e) / glm::max(glm::dot(e, e), 1e-12f), 0.0f, 1.0f);
        glm::vec2 b = w - e * h;
        d = glm::min(d, glm::dot(b, b));
        // Crossing count of a ray toward +x.
        bool upI = p.y >= v[i].y, upJ = p.y >= v[j].y;
        if (upI != upJ) {
            // The edge's ends lie on different sides of p.y, so the divisor cannot be zero. An odd
            // number of crossings means inside.
            float x = v[i].x + (p.y - v[i].y) * (v[j].x - v[i].x) / (v[j].y - v[i].y);
            if (p.x < x) inside = !inside;
        }
    }
    float dist = std::sqrt(d);
    return (inside ? -dist : dist) - radius;
}

float ring(glm::vec2 p, glm::vec2 centre, float radius, float halfWidth) {
    return std::abs(glm::length(p - centre) - radius) - halfWidth;
}
}  // namespace sdf
