#pragma once
// A picture in memory, rows top to bottom: procedural textures, icons, screenshots (RGBA8),
// and glyph or distance-field atlases (coverage: white, one byte of alpha a pixel, a quarter
// of the memory here and in its GPU copy).
#include <cstddef>
#include <cstdint>
#include <vector>

struct Image {
    enum class Format : std::uint8_t { Rgba, Coverage };

    int width = 0;
    int height = 0;
    Format format = Format::Rgba;
    std::vector<std::uint8_t> rgba;  // width * height * bytesPerPixel() bytes
    std::uint32_t version = 0;       // bump after changing pixels so GPU copies refresh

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
};
