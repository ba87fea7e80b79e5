/*
 * Folds a frame's 2D quads into one hash per screen tile and compares hashes between frames, so
 * that a kept layer is redrawn only where its quads changed. gather() hashes the new list, then
 * placeInSlots() settles where touched tiles live in the layer; dirty() and covered() rely on both
 * having run. markDrawn() comes last, once the dirty tiles are painted, and stores the hashes
 * later frames are compared with. The per-tile arrays share one index, row * columns_ + column.
 */
#include "platform/render/QuadTiles.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>

namespace {
std::uint64_t mixBytes(std::uint64_t h, const void* data, size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) {
        h ^= p[i];
        h *= 1099511628211ull;
    }
    return h;
}

// Field by field: the struct's padding holds no value.
std::uint64_t hashOf(const Quad2D& q) {
    std::uint64_t h = 1469598103934665603ull;
    h = mixBytes(h, &q.rect, sizeof q.rect);
    h = mixBytes(h, &q.color, sizeof q.color);
    h = mixBytes(h, &q.texture, sizeof q.texture);
    h = mixBytes(h, &q.uv, sizeof q.uv);
    h = mixBytes(h, &q.sdf, sizeof q.sdf);
    h = mixBytes(h, &q.sdfBand, sizeof q.sdfBand);
    return mixBytes(h, &q.rotation, sizeof q.rotation);
}
}  // namespace

QuadTiles::Rect QuadTiles::pixelBounds(const Quad2D& q, glm::ivec2 screen) {
    const ScreenRect& r = q.rect;
    float x0 = r.x, x1 = r.x + r.width, y0 = r.y, y1 = r.y + r.height;
    if (q.rotation != 0.0f) {
        // The upright box around the turned quad, about the same centre. A 100 by 20 quad turned a
        // quarter has c = 0 and s = 1, giving hw = 10 and hh = 50.
        float cx = r.x + r.width * 0.5f, cy = r.y + r.height * 0.5f;
        float c = std::abs(std::cos(q.rotation)), s = std::abs(std::sin(q.rotation));
        float hw = (r.width * c + r.height * s) * 0.5f, hh = (r.width * s + r.height * c) * 0.5f;
        x0 = cx - hw, x1 = cx + hw, y0 = cy - hh, y1 = cy + hh;
    }
    // Comparisons with NaN are false, so the negated form catches it before the integer casts
    // below.
    if (!(x0 < x1 && y0 < y1)) return {};  // empty, or not a number
    // Edges at 10.3 and 20.2 become 9 and 22. The clamp comes before the cast because converting a
    // float outside int's range is undefined.
    auto lo = [](float v, int size) {
        return static_cast<int>(std::clamp(std::floor(v) - 1.0f, 0.0f, static_cast<float>(size)));
    };
    auto hi = [](float v, int size) {
        return static_cast<int>(std::clamp(std::ceil(v) + 1.0f, 0.0f, static_cast<float>(size)));
    };
    int ix0 = lo(x0, screen.x), ix1 = hi(x1, screen.x);
    int iy0 = lo(y0, screen.y), iy1 = hi(y1, screen.y);
    if (ix1 <= ix0 || iy1 <= iy0) return {};
    return {ix0, iy0, ix1 - ix0, iy1 - iy0};
}

bool QuadTiles::overlaps(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

void QuadTiles::gather(const std::vector<Quad2D>& quads, glm::ivec2 screen) {
    if (screen != screen_) {
        screen_ = screen;
        columns_ = std::max(screen.x, 0) / kTile + (screen.x % kTile ? 1 : 0);
        rows_ = std::max(screen.y, 0) / kTile + (screen.y % kTile ? 1 : 0);
        const size_t n = static_cast<size_t>(columns_) * static_cast<size_t>(rows_);
        current_.assign(n, 0);
        previous_.assign(n, 0);
        drawn_.assign(n, 0);
        slot_.assign(n, -1);
        slotColumns_ = std::clamp(columns_, 1, kMostSlotColumns);
        freeSlots();
    }
    previous_.swap(current_);
    std::fill(current_.begin(), current_.end(), 0);
    bounds_.clear();
    for (const Quad2D& q : quads) {
        Rect b = pixelBounds(q, screen);
        if (b.width <= 0) continue;
        bounds_.push_back(b);
        std::uint64_t h = hashOf(q);
        // The last tile is found from the last pixel inside the bounds. With bounds ending at x =
        // 64 on a 64 pixel wide screen, 63 / 32 gives column 1; 64 / 32 would give column 2, past
        // the row.
        for (int ty = b.y / kTile; ty <= (b.y + b.height - 1) / kTile; ++ty) {
            for (int tx = b.x / kTile; tx <= (b.x + b.width - 1) / kTile; ++tx) {
                std::uint64_t& t = current_[static_cast<size_t>(ty * columns_ + tx)];
                // Multiplying between quads makes their order count, as it does for blended
                // pixels.
                t = (t ^ h) * 1099511628211ull + 0x9e3779b97f4a7c15ull;
                // 0 is kept to mean untouched, so a real hash must not land on it.
                if (t == 0) t = 1;
            }
        }
    }
}

// Leaves drawn_ alone, so a caller must clear that too: the tiles' old pixels no longer lie where
// their new slots point.
void QuadTiles::freeSlots() {
    std::fill(slot_.begin(), slot_.end(), -1);
    freeSlots_.clear();
    slotEnd_ = 0;
}

void QuadTiles::placeInSlots() {
    for (size_t i = 0; i < current_.size(); ++i) {
        if (current_[i] != 0 || slot_[i] < 0) continue;
        freeSlots_.push_back(slot_[i]);
        // std::greater puts the lowest free slot at the front of the heap, which keeps the layer
        // compact.
        std::push_heap(freeSlots_.begin(), freeSlots_.end(), std::greater<>());
        slot_[i] = -1;
        // Another tile may overwrite the slot, so the same quads returning here later must count
        // as dirty.
        drawn_[i] = 0;
    }
    const auto touched = static_cast<int>(
        std::count_if(current_.begin(), current_.end(), [](std::uint64_t t) { return t != 0; }));
    // Handed out far past what is held: a row of slack, then all again in the screen's order.
    if (slotEnd_ > 2 * touched + slotColumns_) {
        // slotEnd_ falls only through freeSlots(). With 10 touched tiles and 32 slot columns, this
        // happens once it exceeds 52.
        freeSlots();
        forget();
    }
    for (size_t i = 0; i < current_.size(); ++i) {
        if (current_[i] == 0 || slot_[i] >= 0) continue;
        if (freeSlots_.empty()) {
            slot_[i] = slotEnd_++;
        } else {
            std::pop_heap(freeSlots_.begin(), freeSlots_.end(), std::greater<>());
            slot_[i] = freeSlots_.back();
            freeSlots_.pop_back();
        }
        drawn_[i] = 0;
    }
}

// With 32 slot columns, slot 35 is column 3 of row 1, at pixel (96, 32).
glm::ivec2 QuadTiles::slotCorner(int slot) const {
    return {slot % slotColumns_ * kTile, slot / slotColumns_ * kTile};
}

std::vector<QuadTiles::Run> QuadTiles::runs(const std::vector<bool>& take) const {
    std::vector<Run> out;
    for (int ty = 0; ty < rows_; ++ty) {
        const size_t row = static_cast<size_t>(ty * columns_);
        for (int tx = 0; tx < columns_;) {
            if (!take[row + static_cast<size_t>(tx)]) {
                ++tx;
                continue;
            }
            // On along the row while the next tile is taken and held in the next slot of the
            // same row of slots.
            const int first = slot_[row + static_cast<size_t>(tx)];
            int end = tx + 1;
            while (end < columns_ && take[row + static_cast<size_t>(end)]) {
                int next = slot_[row + static_cast<size_t>(end)];
                // Slots 31 and 32 follow each other but lie in different rows of 32, so a run must
                // break between them.
                if (next != first + (end - tx) || next / slotColumns_ != first / slotColumns_)
                    break;
                ++end;
            }
            // Tiles at the right and bottom edges may be partial: on a 100 pixel wide screen, a
            // run over columns 2 and 3 is 36 wide, not 64.
            out.push_back({{tx * kTile, ty * kTile, std::min(end * kTile, screen_.x) - tx * kTile,
                            std::min((ty + 1) * kTile, screen_.y) - ty * kTile},
                           slotCorner(first)});
            tx = end;
        }
    }
    return out;
}

std::vector<QuadTiles::Run> QuadTiles::dirty() const {
    std::vector<bool> take(current_.size());
    for (size_t i = 0; i < take.size(); ++i) take[i] = current_[i] != 0 && current_[i] != drawn_[i];
    return runs(take);
}

// Also true when no tile is touched.
bool QuadTiles::allDirty() const {
    for (size_t i = 0; i < current_.size(); ++i) {
        if (current_[i] != 0 && current_[i] == drawn_[i]) return false;
    }
    return true;
}

std::vector<QuadTiles::Run> QuadTiles::covered() const {
    std::vector<bool> take(current_.size());
    for (size_t i = 0; i < take.size(); ++i) take[i] = current_[i] != 0;
    return runs(take);
}

std::vector<QuadTiles::Run> QuadTiles::trimmed(const std::vector<Run>& runs) const {
    std::vector<Run> out;
    for (const Run& run : runs) {
        const Rect& r = run.rect;
        // The box starts inside out, so the first overlapping bounds set it and a run without any
        // is dropped below.
        int x0 = r.x + r.width, y0 = r.y + r.height, x1 = r.x, y1 = r.y;
        for (const Rect& b : bounds_) {
            if (!overlaps(b, r)) continue;
            x0 = std::min(x0, std::max(b.x, r.x));
            y0 = std::min(y0, std::max(b.y, r.y));
            x1 = std::max(x1, std::min(b.x + b.width, r.x + r.width));
            y1 = std::max(y1, std::min(b.y + b.height, r.y + r.height));
        }
        if (x0 < x1 && y0 < y1)
            out.push_back({{x0, y0, x1 - x0, y1 - y0}, run.at + glm::ivec2(x0 - r.x, y0 - r.y)});
    }
    return out;
}

// Tiles that were touched last frame but are not now don't count. After a change of screen size
// previous_ is all 0, so any touched tile counts as changed.
float QuadTiles::changedShare() const {
    size_t touched = 0, changed = 0;
    for (size_t i = 0; i < current_.size(); ++i) {
        if (current_[i] == 0) continue;
        ++touched;
        changed += current_[i] != previous_[i];
    }
    return touched ? static_cast<float>(changed) / static_cast<float>(touched) : 0.0f;
}

// Copies current_, so it must run before the next gather() replaces those hashes.
void QuadTiles::markDrawn() {
    for (size_t i = 0; i < current_.size(); ++i) {
        if (current_[i] != 0) drawn_[i] = current_[i];
    }
}

// Slots stay assigned; since a touched tile's hash is never 0, every touched tile becomes dirty.
void QuadTiles::forget() {
    std::fill(drawn_.begin(), drawn_.end(), 0);
}
