#include "platform/render/QuadTiles.h"

#include <gtest/gtest.h>

namespace {
Quad2D square(float x, float y, float size, glm::vec4 color = {1, 1, 1, 1}) {
    Quad2D q;
    q.rect = {x, y, size, size};
    q.color = color;
    return q;
}

int area(const std::vector<QuadTiles::Rect>& rects) {
    int a = 0;
    for (const auto& r : rects) a += r.width * r.height;
    return a;
}
}  // namespace

// Once drawn, a list that stays the same needs no tile drawn again; a change is drawn
// again only in the tiles it touches (its old place is left to what else is there), and
// the tiles to lay over are those some quad touches, clipped to the screen.
TEST(QuadTiles, OnlyTilesWhoseQuadsChangedAreDrawnAgain) {
    constexpr int T = QuadTiles::kTile;
    const glm::ivec2 screen{200, 100};  // 7 x 4 tiles, the last ones cut short
    QuadTiles tiles;
    std::vector<Quad2D> list{square(2, 2, 20), square(150, 60, 45)};
    tiles.gather(list, screen);
    EXPECT_EQ(tiles.changedShare(), 1.0f) << "nothing before";
    EXPECT_EQ(area(tiles.dirty()), area(tiles.covered()));
    // The second square reaches the corner: three columns and rows, cut at 200 x 100.
    EXPECT_EQ(area(tiles.covered()), T * T + (200 - 4 * T) * (100 - T));
    tiles.markDrawn();

    tiles.gather(list, screen);
    EXPECT_TRUE(tiles.dirty().empty());
    EXPECT_EQ(tiles.changedShare(), 0.0f);
    tiles.markDrawn();

    struct Case {
        const char* change;
        Quad2D first;
        std::vector<QuadTiles::Rect> dirty;
    };
    const std::vector<Case> cases = {
        {"moved into the next tile", square(40, 2, 20), {{T, 0, T, T}}},
        {"recoloured", square(2, 2, 20, {1, 0, 0, 1}), {{0, 0, T, T}}},
        {"turned",
         [] {
             Quad2D q = square(2, 2, 20);
             q.rotation = 0.5f;
             return q;
         }(),
         {{0, 0, T, T}}},
    };
    for (const Case& c : cases) {
        std::vector<Quad2D> changed{c.first, list[1]};
        tiles.gather(changed, screen);
        EXPECT_EQ(tiles.dirty(), c.dirty) << c.change;
        EXPECT_LT(tiles.changedShare(), 0.5f) << c.change;
        tiles.forget();
        EXPECT_EQ(area(tiles.dirty()), area(tiles.covered())) << "a forgotten layer is drawn whole";
        tiles.gather(list, screen);
        tiles.markDrawn();
    }
}

TEST(QuadTiles, PixelBoundsHoldTurnedAndOffScreenQuads) {
    const glm::ivec2 screen{100, 100};
    Quad2D q = square(40, 40, 20);
    q.rotation = 0.785398f;  // a diamond reaching about 14 px past each side's middle
    QuadTiles::Rect b = QuadTiles::pixelBounds(q, screen);
    EXPECT_LE(b.x, 50 - 15);
    EXPECT_GE(b.x + b.width, 50 + 15);
    EXPECT_EQ(QuadTiles::pixelBounds(square(-50, 10, 20), screen).width, 0);
    EXPECT_EQ(QuadTiles::pixelBounds(square(90, 90, 30), screen),
              (QuadTiles::Rect{89, 89, 11, 11}));
}
