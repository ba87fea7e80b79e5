#pragma once
// The screen cut into square tiles, each knowing which of the frame's 2D quads touch it.
// What a tile shows is decided by the quads touching it, in their order (every field,
// the texture included), so a tile whose quads are the same as when a kept layer of the 2D
// list was drawn still holds the right pixels there: only changed tiles need drawing
// again, and only tiles some quad touches need laying over the frame. The kept layer holds
// only touched tiles, each in a tile-sized slot of its own (slots numbered row by row,
// slotColumns() to a row): a tile keeps its slot while some quad touches it and gives it
// back when none does. CPU only.
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "platform/render/Draw2D.h"

class QuadTiles {
public:
    static constexpr int kTile = 32;  // pixels
    static constexpr int kMostSlotColumns = 32;

    // Pixels from the top-left corner, as the quads'.
    struct Rect {
        int x = 0, y = 0, width = 0, height = 0;
        bool operator==(const Rect& o) const {
            return x == o.x && y == o.y && width == o.width && height == o.height;
        }
    };

    // Tiles side by side in one row of the screen, held in as many slots side by side in one
    // row of the layer: the rectangle's corner lies at the layer's pixel at (from its top-left
    // corner, as the screen's).
    struct Run {
        Rect rect;
        glm::ivec2 at{0};
        bool operator==(const Run& o) const { return rect == o.rect && at == o.at; }
    };

    // The whole pixels a quad may touch (its rotation included), widened by one, clamped to
    // the screen; empty when it lies off screen.
    static Rect pixelBounds(const Quad2D& quad, glm::ivec2 screen);
    static bool overlaps(const Rect& a, const Rect& b);

    // This frame's quads. A new screen size forgets what the layer held.
    void gather(const std::vector<Quad2D>& quads, glm::ivec2 screen);
    // Gives each touched tile without a slot the lowest free one, after taking back the slots
    // of the tiles no quad touches now (what they held is forgotten). When the slots handed out
    // lie far apart, all are given out again in the screen's order and the layer forgotten.
    void placeInSlots();
    // How many slots the layer needs: one past the highest handed out.
    int slotsNeeded() const { return slotEnd_; }
    int slotColumns() const { return slotColumns_; }
    int tileCount() const { return columns_ * rows_; }
    // The layer's pixel (from its top-left corner) where a slot's top-left corner lies.
    glm::ivec2 slotCorner(int slot) const;
    // Tiles touched by a quad whose quads differ from what the layer holds, in runs.
    std::vector<Run> dirty() const;
    // Whether every touched tile is in dirty(): the layer is drawn whole.
    bool allDirty() const;
    // Every tile some quad touches, in runs.
    std::vector<Run> covered() const;
    // Each run's rectangle cut down to the box around what this frame's quads may touch inside
    // it (a kept layer holds nothing elsewhere); those it holds none of are left out.
    std::vector<Run> trimmed(const std::vector<Run>& runs) const;
    // The share of the touched tiles whose quads differ from the previous frame's (1 when
    // there was none): high while most of the list moves every frame.
    float changedShare() const;
    // The layer now holds this frame's tiles, or nothing.
    void markDrawn();
    void forget();

private:
    std::vector<Run> runs(const std::vector<bool>& take) const;
    void freeSlots();

    glm::ivec2 screen_{0};
    int columns_ = 0, rows_ = 0;
    std::vector<std::uint64_t> current_;   // 0: no quad touches the tile
    std::vector<std::uint64_t> previous_;  // the previous frame's
    std::vector<std::uint64_t> drawn_;     // what the layer holds (0: nothing known)
    std::vector<Rect> bounds_;             // this frame's quads' pixel bounds
    std::vector<int> slot_;                // per tile; -1: none
    std::vector<int> freeSlots_;           // below slotEnd_, a heap of the lowest first
    int slotEnd_ = 0, slotColumns_ = 1;
};
