#pragma once
// The screen cut into square tiles, each knowing which of the frame's 2D quads touch it.
// What a tile shows is decided by the quads touching it, in their order (every field,
// the texture included), so a tile whose quads are the same as when a kept layer of the 2D
// list was drawn still holds the right pixels there: only changed tiles need drawing
// again, and only tiles some quad touches need laying over the frame. CPU only.
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "platform/render/Draw2D.h"

class QuadTiles {
public:
    static constexpr int kTile = 32;  // pixels

    // Pixels from the top-left corner, as the quads'.
    struct Rect {
        int x = 0, y = 0, width = 0, height = 0;
        bool operator==(const Rect& o) const {
            return x == o.x && y == o.y && width == o.width && height == o.height;
        }
    };

    // The whole pixels a quad may touch (its rotation included), widened by one, clamped to
    // the screen; empty when it lies off screen.
    static Rect pixelBounds(const Quad2D& quad, glm::ivec2 screen);
    static bool overlaps(const Rect& a, const Rect& b);

    // This frame's quads. A new screen size forgets what the layer held.
    void gather(const std::vector<Quad2D>& quads, glm::ivec2 screen);
    // Tiles touched by a quad whose quads differ from what the layer holds, merged into
    // rectangles.
    std::vector<Rect> dirty() const;
    // Every tile some quad touches, merged into rectangles.
    std::vector<Rect> covered() const;
    // Each rectangle cut down to the box around what this frame's quads may touch inside it
    // (a kept layer holds nothing elsewhere); those it holds none of are left out.
    std::vector<Rect> trimmed(const std::vector<Rect>& rects) const;
    // The share of the touched tiles whose quads differ from the previous frame's (1 when
    // there was none): high while most of the list moves every frame.
    float changedShare() const;
    // The layer now holds this frame's tiles, or nothing.
    void markDrawn();
    void forget();

private:
    std::vector<Rect> merged(const std::vector<bool>& take) const;

    glm::ivec2 screen_{0};
    int columns_ = 0, rows_ = 0;
    std::vector<std::uint64_t> current_;   // 0: no quad touches the tile
    std::vector<std::uint64_t> previous_;  // the previous frame's
    std::vector<std::uint64_t> drawn_;     // what the layer holds (0: nothing known)
    std::vector<Rect> bounds_;             // this frame's quads' pixel bounds
};
