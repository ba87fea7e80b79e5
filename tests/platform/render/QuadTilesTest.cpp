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

std::vector<QuadTiles::Rect> rects(const std::vector<QuadTiles::Run>& runs) {
    std::vector<QuadTiles::Rect> out;
    for (const auto& run : runs) out.push_back(run.rect);
    return out;
}

int area(const std::vector<QuadTiles::Run>& runs) {
    int a = 0;
    for (const auto& run : runs) a += run.rect.width * run.rect.height;
    return a;
}

// As the renderer does each frame.
void gather(QuadTiles& tiles, const std::vector<Quad2D>& list, glm::ivec2 screen) {
    tiles.gather(list, screen);
    tiles.placeInSlots();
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
    gather(tiles, list, screen);
    EXPECT_EQ(tiles.changedShare(), 1.0f) << "nothing before";
    EXPECT_EQ(area(tiles.dirty()), area(tiles.covered()));
    // The second square reaches the corner: three columns and rows, cut at 200 x 100.
    EXPECT_EQ(area(tiles.covered()), T * T + (200 - 4 * T) * (100 - T));
    tiles.markDrawn();

    gather(tiles, list, screen);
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
        gather(tiles, changed, screen);
        EXPECT_EQ(rects(tiles.dirty()), c.dirty) << c.change;
        EXPECT_LT(tiles.changedShare(), 0.5f) << c.change;
        tiles.forget();
        EXPECT_EQ(area(tiles.dirty()), area(tiles.covered())) << "a forgotten layer is drawn whole";
        gather(tiles, list, screen);
        tiles.markDrawn();
    }
}

// Laid over the frame, the touched tiles are cut down to the box around what their quads may
// touch: every such pixel lies in exactly one trimmed rectangle, none lies outside the
// touched tiles, and each is read from a layer pixel of its own, at its place in its tile's
// slot.
TEST(QuadTiles, TrimmedRectanglesHoldEveryPixelTheQuadsTouchOnce) {
    constexpr int T = QuadTiles::kTile;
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
        gather(tiles, lists[n], screen);
        const auto covered = tiles.covered();
        const auto trimmed = tiles.trimmed(covered);
        auto inside = [](const QuadTiles::Rect& r, int x, int y) {
            return x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height;
        };
        const glm::ivec2 layer{
            tiles.slotColumns() * T,
            (tiles.slotsNeeded() + tiles.slotColumns() - 1) / tiles.slotColumns() * T};
        std::vector<int> holding(static_cast<size_t>(screen.x * screen.y), 0);
        std::vector<int> read(static_cast<size_t>(layer.x * layer.y), 0);
        for (const auto& run : trimmed) {
            const QuadTiles::Rect& r = run.rect;
            for (int y = r.y; y < r.y + r.height; ++y) {
                for (int x = r.x; x < r.x + r.width; ++x) {
                    ++holding[static_cast<size_t>(y * screen.x + x)];
                    bool inTile = std::any_of(covered.begin(), covered.end(),
                                              [&](const auto& c) { return inside(c.rect, x, y); });
                    ASSERT_TRUE(inTile) << "list " << n << " at " << x << ", " << y;
                    glm::ivec2 at = run.at + glm::ivec2(x - r.x, y - r.y);
                    ASSERT_TRUE(inside({0, 0, layer.x, layer.y}, at.x, at.y));
                    ASSERT_EQ(at % T, glm::ivec2(x, y) % T) << "list " << n;
                    ASSERT_EQ(++read[static_cast<size_t>(at.y * layer.x + at.x)], 1);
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
    gather(one, {square(2, 2, 20)}, screen);
    EXPECT_EQ(one.trimmed(one.covered()), (std::vector<QuadTiles::Run>{{{1, 1, 22, 22}, {1, 1}}}));
}

// The layer holds touched tiles only: a tile keeps its slot while a quad touches it, a slot
// given back goes to the next new tile (the lowest first), a run of tiles ends where its
// slots do not follow on in one row of slots, and once few of the slots handed out are held
// they are all handed out again, the layer forgotten.
TEST(QuadTiles, TouchedTilesKeepTheirSlotsAndGiveThemBack) {
    constexpr int T = QuadTiles::kTile;
    const glm::ivec2 screen{320, 160};  // 10 x 5 tiles, one row of 10 slots to the layer's row
    QuadTiles tiles;
    const Quad2D corner = square(300, 5, 10);            // tile (9, 0)
    const Quad2D strip{{1, 40, 318, 10}, {1, 1, 1, 1}};  // row 1, every column
    gather(tiles, {corner}, screen);
    EXPECT_EQ(tiles.slotColumns(), 10);
    EXPECT_EQ(tiles.covered(), (std::vector<QuadTiles::Run>{{{9 * T, 0, T, T}, {0, 0}}}));
    tiles.markDrawn();

    gather(tiles, {corner, strip}, screen);
    EXPECT_EQ(tiles.slotsNeeded(), 11);
    // Slots 1 to 9 in the layer's first row, slot 10 starting the second.
    const std::vector<QuadTiles::Run> stripRuns = {{{0, T, 9 * T, T}, {T, 0}},
                                                   {{9 * T, T, T, T}, {0, T}}};
    EXPECT_EQ(tiles.dirty(), stripRuns);
    tiles.markDrawn();

    // The strip goes down a row: its slots go to its new tiles, the corner keeps its own.
    Quad2D lower = strip;
    lower.rect.y += T;
    gather(tiles, {corner, lower}, screen);
    EXPECT_EQ(tiles.slotsNeeded(), 11);
    std::vector<QuadTiles::Run> lowerRuns = stripRuns;
    for (auto& run : lowerRuns) run.rect.y += T;
    EXPECT_EQ(tiles.dirty(), lowerRuns) << "the corner is not drawn again";
    tiles.markDrawn();

    // Another strip (slots 11 to 20), then all but the highest slot given back: the slots are
    // all handed out again, from the first.
    Quad2D lowest = strip;
    lowest.rect.y += 3 * T;
    gather(tiles, {corner, lower, lowest}, screen);
    EXPECT_EQ(tiles.slotsNeeded(), 21);
    tiles.markDrawn();
    const Quad2D last = square(300, 135, 10);  // tile (9, 4), in slot 20
    gather(tiles, {last}, screen);
    EXPECT_EQ(tiles.slotsNeeded(), 1);
    EXPECT_EQ(tiles.dirty(), (std::vector<QuadTiles::Run>{{{9 * T, 4 * T, T, T}, {0, 0}}}))
        << "a tile in a new slot is drawn again";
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
