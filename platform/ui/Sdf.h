#pragma once
// Signed distances to 2D shapes, for drawing icons and rounded panels from distance fields
// (SdfAtlas). Negative inside, positive outside, in the units of the point (icons use a
// square of -1..1 with y down, like the screen). Combine with the operators below.
#include <cstddef>
#include <glm/glm.hpp>
#include <initializer_list>
#include <vector>

namespace sdf {
float circle(glm::vec2 p, glm::vec2 centre, float radius);
// An axis-aligned box of half-size halfSize, corners rounded by radius.
float box(glm::vec2 p, glm::vec2 centre, glm::vec2 halfSize, float radius = 0.0f);
// A turn by angle radians (clockwise on the screen), its cosine and sine worked out once:
// a shape is evaluated at every texel of its cell.
struct Turn {
    Turn() = default;  // no turn
    explicit Turn(float angle);
    float cos = 1.0f, sin = 0.0f;
};
// A box turned about its centre.
float turnedBox(glm::vec2 p, glm::vec2 centre, glm::vec2 halfSize, Turn turn, float radius = 0.0f);
inline float turnedBox(glm::vec2 p, glm::vec2 centre, glm::vec2 halfSize, float angle,
                       float radius = 0.0f) {
    return turnedBox(p, centre, halfSize, Turn(angle), radius);
}
// A stroke from a to b, round-capped, of half-thickness radius.
float segment(glm::vec2 p, glm::vec2 a, glm::vec2 b, float radius);
// A closed polygon of count points (any winding, not self-intersecting), corners rounded by
// radius.
float polygon(glm::vec2 p, const glm::vec2* points, size_t count, float radius = 0.0f);
inline float polygon(glm::vec2 p, const std::vector<glm::vec2>& points, float radius = 0.0f) {
    return polygon(p, points.data(), points.size(), radius);
}
// Points written in place, read where they are: a shape is evaluated for every texel of its
// cell, and a vector made for each would cost an allocation a texel.
inline float polygon(glm::vec2 p, std::initializer_list<glm::vec2> points, float radius = 0.0f) {
    return polygon(p, points.begin(), points.size(), radius);
}
// A circle's outline of half-thickness halfWidth.
float ring(glm::vec2 p, glm::vec2 centre, float radius, float halfWidth);

inline float unite(float a, float b) {
    return glm::min(a, b);
}
inline float unite(std::initializer_list<float> all) {
    float d = 1e9f;
    for (float x : all) d = glm::min(d, x);
    return d;
}
inline float subtract(float a, float cut) {
    return glm::max(a, -cut);
}
inline float intersect(float a, float b) {
    return glm::max(a, b);
}
// An outline of the shape, halfWidth either side of its edge.
inline float outline(float d, float halfWidth) {
    return glm::abs(d) - halfWidth;
}
}  // namespace sdf
