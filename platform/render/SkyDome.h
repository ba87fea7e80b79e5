#pragma once
// The sky's geometry: a sphere of directions around the eye, drawn at the far plane, and the
// stars as points in fixed directions. The sky's colour depends only on a direction's height,
// so its vertex shader (kSkyVertex) works out the gradient, each star's glow and the grading
// per vertex, and its pixels only lay the colour they are given: the sky costs a pixel no
// more than the plainest surface. The rings lie evenly in the square root of the height, as
// the gradient runs, so the colour between two rings is as smooth as the gradient itself;
// below the horizon the sky is the horizon's colour (which fogged surfaces fade into).
//
// Stars are as many as would cover kStarShare of the sky above kStarsFrom (times the sky's
// stars setting) at kStarWidth across each, scattered evenly and the same in every run. A
// star narrower than a pixel shows as one pixel, and only as often as its share of a pixel
// (its rank, from 0 to 1, below that share), so a small picture is no more starry than a
// large one. Requires a current GL context, except for the static parts.
#include <GLES3/gl3.h>

#include <glm/glm.hpp>
#include <vector>

class SkyDome {
public:
    static constexpr int kRings = 32;                   // above the horizon, up to the zenith
    static constexpr int kSegments = 64;                // around the eye
    static constexpr float kStarWidth = 1.0f / 400.0f;  // across a star, in unit rays
    static constexpr float kStarShare = 0.004f;         // of the sky at stars 1
    static constexpr float kStarsFrom = 0.05f;          // the height where stars begin
    static constexpr float kNoStar = -1.0f;             // a dome vertex's rank

    // A vertex: its direction (unit length) and, for a star, its rank (else kNoStar).
    using Vertex = glm::vec4;
    static std::vector<Vertex> domeVertices();
    static std::vector<GLushort> domeIndices();  // triangles over domeVertices()
    static std::vector<Vertex> starVertices(float stars);

    SkyDome() = default;
    ~SkyDome();
    SkyDome(const SkyDome&) = delete;
    SkyDome& operator=(const SkyDome&) = delete;

    // The dome, then the stars (as points), with the sky's program in use and its uniforms
    // set; the stars' vertices are made again only when their number changes.
    void draw(float stars);

private:
    void make(float stars);

    GLuint vao_ = 0, vertices_ = 0, indices_ = 0;
    GLsizei domeVertexCount_ = 0, indexCount_ = 0, starCount_ = 0;
    float madeFor_ = -1.0f;  // the stars setting the vertices were made for
};
