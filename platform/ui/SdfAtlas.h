#pragma once
// One texture of signed distance fields made in code: icons and the rounded corners of the
// interface's panels, crisp at every size because the renderer draws each edge from its
// distance (Quad2D::sdf) rather than from stretched pixels. Everything drawn from it shares
// one texture, so panels and icons batch together.
//
// A cell is a square of kCell texels. A shape fills the square -1..1 (y down) in its middle
// kUnit texels per unit, with kPad texels of distance range around it; its distance is
// stored in alpha as 0.5 - d * kUnit / (2 kPad) (clamped), so 0.5 is the edge. Cells are
// baked beside the game as they are registered (SdfBaker.h), or when first drawn (or asked
// for) if that comes first, and kept for the program's life.
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "platform/core/Image.h"
#include "platform/render/Draw2D.h"
#include "platform/ui/SdfBaker.h"

class SdfAtlas {
public:
    static constexpr int kCell = 128;
    static constexpr int kPad = 16;
    static constexpr float kUnit = (kCell - 2 * kPad) / 2.0f;  // 48 texels per unit
    static constexpr int kColumns = 8;

    // Signed distance in icon units (negative inside); must not grow faster than the
    // distance itself (unions, cuts and outlines of exact distances do not).
    using Shape = std::function<float(glm::vec2)>;

    static SdfAtlas& shared();

    SdfAtlas();
    ~SdfAtlas();
    SdfAtlas(const SdfAtlas&) = delete;
    SdfAtlas& operator=(const SdfAtlas&) = delete;

    // Registers a shape; returns its cell. Cheap: the texels are baked beside the game, or on
    // first use. The shape must be safe to evaluate on another thread (a pure function).
    int add(Shape shape);
    int cellCount() const { return static_cast<int>(cells_.size()); }
    // Bakes the cell now if it is not baked yet.
    void bake(int cell);
    const Image& image() const { return image_; }
    // The cell's whole square in texture coordinates.
    glm::vec4 uvOf(int cell) const;
    // The stored distance at a point of a cell's square, in icon units (for tests).
    float distanceAt(int cell, glm::vec2 p);
    // A cell's texels, kCell a side row by row, as baked from shape (what bake stores).
    static SdfBaker::Texels bakeTexels(const Shape& shape);

    // The cell's square -1..1 drawn over square (pixels), turned by rotation radians
    // clockwise, with an edge blur of softness pixels (1: crisp, antialiased).
    void drawCell(int cell, const ScreenRect& square, const glm::vec4& colour,
                  float rotation = 0.0f, float softness = 1.0f);
    // A rectangle whose corners are rounded by radius pixels (clamped to half the shorter
    // side; at least 1), blurred over softness pixels: nine quads, all from the disc cell.
    // With an outline width (pixels) only a band that wide inside the edge is drawn.
    void drawRoundedRect(const ScreenRect& rect, float radius, const glm::vec4& colour,
                         float softness = 1.0f, float outline = 0.0f);

private:
    struct Cell {
        Shape shape;
        bool baked = false;
    };
    void grow();
    glm::vec2 texelOf(int cell, glm::vec2 unitPoint) const;

    std::vector<Cell> cells_;
    Image image_;
    int disc_ = -1;   // the unit disc the rounded rectangles are cut from
    SdfBaker baker_;  // last: its worker stops before the cells go
};
