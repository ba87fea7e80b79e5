/*
 * Builds the dome and the stars on the CPU and keeps them in one vertex buffer, dome first, with
 * an index buffer that covers the dome alone. The first draw creates the GL objects; a changed
 * stars setting refills only the vertices. Drawing then lays the indexed triangles and, from the
 * dome's vertex count onward, the star points.
 */
#include "platform/render/SkyDome.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {
constexpr float kTwoPi = 6.28318530718f;

// An even share from 0 to 1 (below 1) for each number: an integer hash's top 24 bits.
float share(std::uint32_t n) {
    n ^= n >> 16;
    n *= 0x7feb352du;
    n ^= n >> 15;
    n *= 0x846ca68bu;
    n ^= n >> 16;
    // 24 bits fit a float exactly, so the largest result is 16777215/16777216 and never rounds up
    // to 1.
    return static_cast<float>(n >> 8) * (1.0f / 16777216.0f);
}

// A unit direction from its height and its turn as a share of a full circle: height 0.6 gives a
// horizontal radius of 0.8. The max keeps rounding from putting a negative number under the root.
glm::vec3 around(float height, float turn) {
    const float r = std::sqrt(std::max(1.0f - height * height, 0.0f));
    return {r * std::cos(turn * kTwoPi), height, r * std::sin(turn * kTwoPi)};
}
}  // namespace

std::vector<SkyDome::Vertex> SkyDome::domeVertices() {
    std::vector<Vertex> v;
    v.reserve(kRings * kSegments + 2);
    for (int k = 0; k < kRings; ++k) {
        // Squaring even steps packs rings toward the horizon: ring 16 of 32 has s 0.5 and height
        // 0.25. The last ring stays below the zenith, which is a single vertex.
        const float s = static_cast<float>(k) / kRings;  // the square root of the height
        for (int j = 0; j < kSegments; ++j)
            v.emplace_back(around(s * s, static_cast<float>(j) / kSegments), kNoStar);
    }
    v.emplace_back(0.0f, 1.0f, 0.0f, kNoStar);   // the zenith
    v.emplace_back(0.0f, -1.0f, 0.0f, kNoStar);  // straight down
    return v;
}

std::vector<GLushort> SkyDome::domeIndices() {
    std::vector<GLushort> t;
    // Segment 64 wraps to 0, closing each ring without a doubled seam. The highest index is the
    // nadir's, 2049, well within GLushort.
    auto at = [](int ring, int j) {
        return static_cast<GLushort>(ring * kSegments + j % kSegments);
    };
    const auto zenith = static_cast<GLushort>(kRings * kSegments);
    const auto nadir = static_cast<GLushort>(zenith + 1);
    for (int j = 0; j < kSegments; ++j) {
        for (int k = 0; k + 1 < kRings; ++k) {
            t.insert(t.end(), {at(k, j), at(k, j + 1), at(k + 1, j + 1)});
            t.insert(t.end(), {at(k, j), at(k + 1, j + 1), at(k + 1, j)});
        }
        t.insert(t.end(), {at(kRings - 1, j), at(kRings - 1, j + 1), zenith});
        // The ring's edge runs backwards here, so these triangles wind the same way as the ones
        // above them.
        t.insert(t.end(), {at(0, j + 1), at(0, j), nadir});
    }
    return t;
}

std::vector<SkyDome::Vertex> SkyDome::starVertices(float stars) {
    // Stars cover at most the whole sky (as a share above 1 would have it).
    const float covered = std::clamp(kStarShare * stars, 0.0f, 1.0f);
    // A band of the unit sphere has area two pi times its height, here about 5.97; at stars 1 this
    // gives about 3820 stars.
    const double area = kTwoPi * (1.0 - kStarsFrom);  // the sky above kStarsFrom
    const auto n =
        static_cast<std::uint32_t>(std::lround(covered * area / (double(kStarWidth) * kStarWidth)));
    std::vector<Vertex> v;
    v.reserve(n);
    // Even heights and turns spread directions evenly over a sphere's band.
    for (std::uint32_t i = 0; i < n; ++i) {
        // Each star takes three hash inputs of its own, for height, turn and rank. They depend on
        // i alone, so a higher setting keeps the earlier stars and appends more.
        const float height = kStarsFrom + (1.0f - kStarsFrom) * share(3 * i + 1);
        v.emplace_back(around(height, share(3 * i + 2)), share(3 * i + 3));
    }
    return v;
}

SkyDome::~SkyDome() {
    // If nothing was ever drawn there are no GL objects, and no context is needed here.
    if (!vao_) return;
    glDeleteVertexArrays(1, &vao_);
    glDeleteBuffers(1, &vertices_);
    glDeleteBuffers(1, &indices_);
}

void SkyDome::make(float stars) {
    if (!vao_) {
        glGenVertexArrays(1, &vao_);
        glGenBuffers(1, &vertices_);
        glGenBuffers(1, &indices_);
        glBindVertexArray(vao_);
        const std::vector<GLushort> t = domeIndices();
        // The vertex array records this binding, so it must be bound first.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(t.size() * sizeof t[0]),
                     t.data(), GL_STATIC_DRAW);
        indexCount_ = static_cast<GLsizei>(t.size());
        glBindBuffer(GL_ARRAY_BUFFER, vertices_);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), nullptr);
    }
    std::vector<Vertex> v = domeVertices();
    domeVertexCount_ = static_cast<GLsizei>(v.size());
    const std::vector<Vertex> s = starVertices(stars);
    starCount_ = static_cast<GLsizei>(s.size());
    v.insert(v.end(), s.begin(), s.end());
    // Refilling the same buffer name keeps the attribute setup recorded above valid.
    glBindBuffer(GL_ARRAY_BUFFER, vertices_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof v[0]), v.data(),
                 GL_STATIC_DRAW);
    madeFor_ = stars;
}

void SkyDome::draw(float stars) {
    // The vao_ test stands apart because a setting of -1 would equal the initial madeFor_.
    if (!vao_ || stars != madeFor_) make(stars);
    glBindVertexArray(vao_);
    glDrawElements(GL_TRIANGLES, indexCount_, GL_UNSIGNED_SHORT, nullptr);
    if (starCount_ > 0) glDrawArrays(GL_POINTS, domeVertexCount_, starCount_);
    glBindVertexArray(0);
}
