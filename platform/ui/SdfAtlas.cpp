/*
 * Registers shapes as cells of one coverage image, bakes them into stored distances, and emits
 * quads whose sdf value tells how many pixels those distances span. add queues the shape with the
 * baker; bake later takes the worker's texels or makes them itself, through the same bakeTexels
 * either way. Both draw calls bake their cell before adding a quad. texelOf is the one mapping
 * from shape units to the image, shared by drawing and lookup.
 */
#include "platform/ui/SdfAtlas.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

#include "platform/ui/Sdf.h"

namespace {
constexpr int kBlock = 8;  // texels a side of the blocks the bake may skip whole
constexpr int kStartRows = 8;

// With 48 texels a unit and 16 of padding this is 0.5 - 1.5 * d: the edge stores 128, and a
// distance of a third of a unit or more clamps to 255 inside or 0 outside.
std::uint8_t encode(float unitDistance) {
    float a = 0.5f - unitDistance * SdfAtlas::kUnit / (2.0f * SdfAtlas::kPad);
    return static_cast<std::uint8_t>(std::lround(std::clamp(a, 0.0f, 1.0f) * 255.0f));
}
}  // namespace

SdfAtlas& SdfAtlas::shared() {
    static SdfAtlas atlas;
    return atlas;
}

SdfAtlas::SdfAtlas()
    : image_(kColumns * kCell, kStartRows * kCell, Image::Format::Coverage), baker_(&bakeTexels) {
    image_.version = 1;
    disc_ = add([](glm::vec2 p) { return sdf::circle(p, glm::vec2(0.0f), 1.0f); });
}

SdfAtlas::~SdfAtlas() = default;

int SdfAtlas::add(Shape shape) {
    // The baker gets its own copy before the move below, since the cell must keep the shape in
    // case it is drawn before the worker reaches it. cellCount() is still the index the new cell
    // is about to get.
    baker_.queue(cellCount(), shape);
    cells_.push_back({std::move(shape), false});
    int cell = cellCount() - 1;
    // The first 8 rows hold cells 0 to 63; cell 64 falls in row 8 and adds a row.
    if (cell / kColumns >= image_.height / kCell) grow();
    return cell;
}

void SdfAtlas::grow() {
    // One more row of cells: shapes are registered while a scene is built, so the atlas (and
    // its texture) stays as small as what is registered.
    Image bigger(image_.width, image_.height + kCell, Image::Format::Coverage);
    // The width is unchanged, so the old pixels are the start of the larger buffer and cells keep
    // their texel positions. Their texture coordinates do change with the height, so they are
    // worked out at each draw.
    std::memcpy(bigger.rgba.data(), image_.rgba.data(), image_.rgba.size());
    bigger.version = image_.version + 1;
    image_ = std::move(bigger);
}

void SdfAtlas::bake(int cell) {
    // Unknown cells and repeated calls end here, so callers may ask before every draw.
    if (cell < 0 || cell >= cellCount() || cells_[static_cast<size_t>(cell)].baked) return;
    Cell& c = cells_[static_cast<size_t>(cell)];
    // An empty result also withdraws the cell from the worker, so baking it here does not leave a
    // second copy behind.
    std::optional<SdfBaker::Texels> made = baker_.take(cell);
    SdfBaker::Texels texels = made ? std::move(*made) : bakeTexels(c.shape);
    const int x0 = (cell % kColumns) * kCell, y0 = (cell / kColumns) * kCell;
    for (int y = 0; y < kCell; ++y) {
        std::memcpy(image_.pixel(x0, y0 + y), &texels[static_cast<size_t>(y * kCell)], kCell);
    }
    c.baked = true;
    image_.markChanged({x0, y0, kCell, kCell});
}

SdfBaker::Texels SdfAtlas::bakeTexels(const Shape& shape) {
    SdfBaker::Texels texels(static_cast<size_t>(kCell * kCell));
    auto unitOf = [](float texel) { return (texel - kCell * 0.5f) / kUnit; };
    // A block whose centre lies further from the edge than the block's reach and the stored
    // range is all inside or all outside: the distance cannot change faster than itself.
    const float reach = (kBlock * 0.7072f + kPad) / kUnit;
    // reach is about 0.45 units: 5.7 texels from a block's centre to its corner plus the 16 of
    // range, over 48. Beyond it each texel of the block would clamp to the same value, so one
    // evaluation replaces 64. kBlock must divide kCell for the blocks to tile the cell.
    for (int by = 0; by < kCell; by += kBlock) {
        for (int bx = 0; bx < kCell; bx += kBlock) {
            float centre = shape({unitOf(bx + kBlock * 0.5f), unitOf(by + kBlock * 0.5f)});
            bool whole = std::abs(centre) > reach;
            for (int y = by; y < by + kBlock; ++y) {
                for (int x = bx; x < bx + kBlock; ++x) {
                    float d = whole ? centre : shape({unitOf(x + 0.5f), unitOf(y + 0.5f)});
                    texels[static_cast<size_t>(y * kCell + x)] = encode(d);
                }
            }
        }
    }
    return texels;
}

glm::vec2 SdfAtlas::texelOf(int cell, glm::vec2 unitPoint) const {
    glm::vec2 origin{static_cast<float>((cell % kColumns) * kCell),
                     static_cast<float>((cell / kColumns) * kCell)};
    // Unit (0, 0) is the middle of the cell: for cell 9, in column 1 of row 1, that is texel (192,
    // 192).
    return origin + glm::vec2(kCell * 0.5f) + unitPoint * kUnit;
}

glm::vec4 SdfAtlas::uvOf(int cell) const {
    glm::vec2 size{static_cast<float>(image_.width), static_cast<float>(image_.height)};
    glm::vec2 a = texelOf(cell, glm::vec2(-1.0f - kPad / kUnit)) / size;
    glm::vec2 b = texelOf(cell, glm::vec2(1.0f + kPad / kUnit)) / size;
    return {a.x, a.y, b.x, b.y};
}

float SdfAtlas::distanceAt(int cell, glm::vec2 p) {
    bake(cell);
    glm::vec2 t = glm::clamp(texelOf(cell, p), glm::vec2(0.0f),
                             glm::vec2(image_.width - 1, image_.height - 1));
    float a = image_.alphaAt(static_cast<int>(t.x), static_cast<int>(t.y)) / 255.0f;
    // Undoes encode, so results stay within a third of a unit either side of the edge, however far
    // away the point is.
    return (0.5f - a) * 2.0f * kPad / kUnit;
}

void SdfAtlas::drawCell(int cell, const ScreenRect& square, const glm::vec4& colour, float rotation,
                        float softness) {
    if (cell < 0 || cell >= cellCount() || square.width <= 0.0f || colour.a <= 0.0f) return;
    bake(cell);
    // A square 96 pixels wide gives 1 pixel a texel, so the quad grows by 16 on each side to 128
    // and sdf is 32 at softness 1. Only the width sets the scale, so square should have equal
    // sides.
    float perTexel = square.width / (2.0f * kUnit);  // pixels a texel
    float pad = kPad * perTexel;
    ScreenRect r{square.x - pad, square.y - pad, square.width + 2 * pad, square.height + 2 * pad};
    Quad2D q{r, colour, &image_, uvOf(cell)};
    q.sdf = 2.0f * kPad * perTexel / std::max(softness, 0.01f);
    q.rotation = rotation;
    Draw2D::add(q);
}

void SdfAtlas::drawRoundedRect(const ScreenRect& rect, float radius, const glm::vec4& colour,
                               float softness, float outline) {
    if (rect.width <= 0.0f || rect.height <= 0.0f || colour.a <= 0.0f) return;
    bake(disc_);
    float r = std::clamp(radius, 1.0f, std::min(rect.width, rect.height) * 0.5f);
    float perTexel = r / kUnit;
    softness = std::max(softness, 0.01f);
    // Reach out past the edge far enough for the blur, within the stored range.
    float out = std::min(softness * 0.5f + 1.0f, (kPad - 1) * perTexel);
    // For radius 24 at softness 1 a texel is half a pixel, out is 1.5 and over is 1.0625: the
    // quads reach slightly past the disc's edge to leave room for the blur.
    float over = 1.0f + out / r;  // the outer cut, in disc units
    const float xs[4] = {rect.x - out, rect.x + r, rect.x + rect.width - r,
                         rect.x + rect.width + out};
    const float ys[4] = {rect.y - out, rect.y + r, rect.y + rect.height - r,
                         rect.y + rect.height + out};
    // The two zeros make the middle row and column sample the disc's centre lines, stretched.
    // Corners get the disc's quarters, while sides see the distance change in one direction only
    // and stay straight.
    const float units[4] = {-over, 0.0f, 0.0f, over};
    glm::vec2 size{static_cast<float>(image_.width), static_cast<float>(image_.height)};
    float sdfScale = 2.0f * kPad * perTexel / softness;
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            float w = xs[col + 1] - xs[col], h = ys[row + 1] - ys[row];
            // With the radius at half a side, the middle strip has no size and is left out.
            if (w <= 0.0f || h <= 0.0f) continue;
            glm::vec2 a = texelOf(disc_, {units[col], units[row]}) / size;
            glm::vec2 b = texelOf(disc_, {units[col + 1], units[row + 1]}) / size;
            Quad2D q{{xs[col], ys[row], w, h}, colour, &image_, {a.x, a.y, b.x, b.y}};
            q.sdf = sdfScale;
            // Measured in blur widths, like sdf: a 4 pixel outline at softness 2 gives 2, and 0
            // means a filled shape.
            q.sdfBand = outline > 0.0f ? outline / softness : 0.0f;
            // An outline leaves the middle empty: no quad there.
            if (q.sdfBand > 0.0f && row == 1 && col == 1 && outline < r) continue;
            Draw2D::add(q);
        }
    }
}
