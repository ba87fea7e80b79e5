#include "platform/render/QuadTiles.h"

#include <gtest/gtest.h>

#include <algorithm>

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

// Laid over the frame, the touched tiles are cut down to the box around what their quads may
// touch: every such pixel lies in exactly one trimmed rectangle, and none lies outside the
// touched tiles.
TEST(QuadTiles, TrimmedRectanglesHoldEveryPixelTheQuadsTouchOnce) {
    const glm::ivec2 screen{200, 100};
    auto turned = [] {
        Quad2D q = square(100, 40, 30);
        q.rotation = 0.7f;
        return q;
    }();
    const std::vector<std::vector<Quad2D>> lists = {
        {square(2, 2, 20)},
        {square(2, 2, 20), square(40, 2, 10), square(150, 60, 45)},
        {square(0, 0, 60), square(70, 2, 5), turned},  // runs of different widths
    };
    for (size_t n = 0; n < lists.size(); ++n) {
        QuadTiles tiles;
        tiles.gather(lists[n], screen);
        const auto covered = tiles.covered();
        const auto trimmed = tiles.trimmed(covered);
        auto inside = [](const QuadTiles::Rect& r, int x, int y) {
            return x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height;
        };
        std::vector<int> holding(static_cast<size_t>(screen.x * screen.y), 0);
        for (const auto& r : trimmed) {
            for (int y = r.y; y < r.y + r.height; ++y) {
                for (int x = r.x; x < r.x + r.width; ++x) {
                    ++holding[static_cast<size_t>(y * screen.x + x)];
                    bool inTile = std::any_of(covered.begin(), covered.end(),
                                              [&](const auto& c) { return inside(c, x, y); });
                    ASSERT_TRUE(inTile) << "list " << n << " at " << x << ", " << y;
                }
            }
        }
        for (const Quad2D& q : lists[n]) {
            QuadTiles::Rect b = QuadTiles::pixelBounds(q, screen);
            for (int y = b.y; y < b.y + b.height; ++y) {
                for (int x = b.x; x < b.x + b.width; ++x)
                    ASSERT_EQ(holding[static_cast<size_t>(y * screen.x + x)], 1)
                        << "list " << n << " at " << x << ", " << y;
            }
        }
        EXPECT_LT(area(trimmed), area(covered)) << "list " << n;
    }
    // One small quad: its own bounds, not its tile's.
    QuadTiles one;
    one.gather({square(2, 2, 20)}, screen);
    EXPECT_EQ(one.trimmed(one.covered()), (std::vector<QuadTiles::Rect>{{1, 1, 22, 22}}));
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
