#pragma once
// Draws the frame's 2D list over the cameras. The list mostly stays the same from frame to
// frame (a HUD whose clock turns once a second), and its quads lie three deep where panels,
// shadows, outlines and icons stack, so it is drawn into a layer kept between frames that
// holds the touched tiles only, each in a slot of its own (QuadTiles.h): each frame only the
// tiles whose quads changed are drawn again, and the touched tiles are laid over the frame
// at one read a pixel. The layer holds
// colour already weighted by coverage, so laying it over equals blending the quads one by
// one (to within a level of rounding). While most of the list changes every frame (or
// there is no layer) the quads are blended straight onto the frame instead.
#include <GLES3/gl3.h>

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "platform/render/Draw2D.h"
#include "platform/render/GlProgram.h"
#include "platform/render/PictureTarget.h"
#include "platform/render/QuadTiles.h"

class TextureCache;
struct RenderStats;

class QuadRenderer {
public:
    QuadRenderer();
    ~QuadRenderer();
    QuadRenderer(const QuadRenderer&) = delete;
    QuadRenderer& operator=(const QuadRenderer&) = delete;

    bool ok() const { return quad_.ok(); }
    // Draws the quads (pixels from the top-left corner) in order over the bound frame buffer.
    void draw(const std::vector<Quad2D>& quads, glm::ivec2 drawable, TextureCache& textures,
              RenderStats& stats);

private:
    void upload(const std::vector<Quad2D>& quads);
    bool makeLayer();
    void drawQuads(const std::vector<size_t>& chosen, GLuint white, RenderStats& stats);
    void drawBatches(GLuint white, RenderStats& stats);
    void drawDirty(const std::vector<Quad2D>& quads, glm::ivec2 drawable, GLuint white,
                   RenderStats& stats);
    void composite(const std::vector<QuadTiles::Run>& runs, glm::ivec2 drawable, GLint target,
                   RenderStats& stats);

    GlProgram quad_;
    std::unique_ptr<GlProgram> layerProgram_;  // made with the layer
    GLuint vao_ = 0, vbo_ = 0, ibo_ = 0;
    GLuint layerVao_ = 0, layerVbo_ = 0;
    GLuint copyVao_ = 0, copyVbo_ = 0, copyIbo_ = 0;  // the quads copied onto the layer's slots
    PictureTarget layer_;
    bool layerFailed_ = false;
    int layerRows_ = 0;  // of slots
    QuadTiles tiles_;
    std::vector<GLuint> textureOf_;  // per quad
    std::vector<float> vertices_;
    std::vector<std::uint32_t> indices_;
    std::vector<size_t> chosen_;
    std::vector<float> copyVertices_;
    struct Copy {
        GLuint texture = 0;
        glm::ivec4 scissor{0, 0, -1, -1};  // x, y from the bottom-left, width, height; none
    };
    std::vector<Copy> copies_;  // per quad drawn
};
