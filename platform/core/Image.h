#pragma once
// A picture in memory, rows top to bottom: procedural textures, icons, screenshots (RGBA8),
// and glyph or distance-field atlases (coverage: white, one byte of alpha a pixel, a quarter
// of the memory here and in its GPU copy).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

struct Image {
    enum class Format : std::uint8_t { Rgba, Coverage };

    int width = 0;
    int height = 0;
    Format format = Format::Rgba;
    std::vector<std::uint8_t> rgba;  // width * height * bytesPerPixel() bytes
    std::uint32_t version = 0;       // bump after changing pixels so GPU copies refresh

    // Pixels from the top-left corner.
    struct Rect {
        int x = 0, y = 0, width = 0, height = 0;
    };
    static constexpr size_t kMaxChanges = 64;

    Image() = default;
    Image(int w, int h, Format f = Format::Rgba)
        : width(w), height(h), format(f), rgba(static_cast<size_t>(w) * h * bytesPerPixel(f), 0) {}
    static int bytesPerPixel(Format f) { return f == Format::Coverage ? 1 : 4; }
    int bytesPerPixel() const { return bytesPerPixel(format); }
    // The pixel's bytes: red, green, blue, alpha; for coverage its alpha alone.
    std::uint8_t* pixel(int x, int y) {
        return &rgba[(static_cast<size_t>(y) * width + x) * bytesPerPixel()];
    }
    const std::uint8_t* pixel(int x, int y) const {
        return &rgba[(static_cast<size_t>(y) * width + x) * bytesPerPixel()];
    }
    // The pixel's alpha in either format.
    std::uint8_t alphaAt(int x, int y) const { return pixel(x, y)[bytesPerPixel() - 1]; }

    // After changing the pixels of r in place: bumps version and remembers r, so a GPU copy
    // that was up to date a few changes ago sends only what changed since.
    void markChanged(Rect r) {
        changes_.push_back({version, r});
        if (changes_.size() > kMaxChanges) changes_.erase(changes_.begin());
        ++version;
    }
    // The rect holding every change since the image was at version `since`, when each of
    // them was marked; nothing when one may not have been (then anything may differ).
    std::optional<Rect> changedSince(std::uint32_t since) const {
        if (version - since > changes_.size()) return std::nullopt;
        size_t first = changes_.size() - (version - since);
        if (first == changes_.size() || changes_[first].from != since) return std::nullopt;
        int x0 = width, y0 = height, x1 = 0, y1 = 0;
        for (size_t i = first; i < changes_.size(); ++i) {
            const Change& c = changes_[i];
            // A version set by hand in between breaks the chain.
            if (c.from != since + (i - first)) return std::nullopt;
            x0 = std::min(x0, c.rect.x);
            y0 = std::min(y0, c.rect.y);
            x1 = std::max(x1, c.rect.x + c.rect.width);
            y1 = std::max(y1, c.rect.y + c.rect.height);
        }
        return Rect{x0, y0, x1 - x0, y1 - y0};
    }

private:
    struct Change {
        std::uint32_t from;  // the version the change was made to
        Rect rect;
    };
    std::vector<Change> changes_;  // the latest marked changes, oldest first
};
