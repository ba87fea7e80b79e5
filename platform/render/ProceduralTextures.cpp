/*
 * Fills square images on the CPU: each generator works out a colour from the pixel's position, and
 * put() clamps it and writes its four bytes. Noise, stone and floor share wrapNoise(), whose
 * lattice repeats after a whole number of cells, so their grain meets at opposite edges. No state
 * is kept between calls; the look depends on the arguments alone.
 */
#include "platform/render/ProceduralTextures.h"

#include <stb_perlin.h>
#include <algorithm>
#include <cmath>

namespace {
// Adding 0.5 before the cast rounds to nearest: 0.5 becomes 127.5 + 0.5 = 128, and 1 becomes
// 255.5, cut to 255.
std::uint8_t toByte(float v) {
    return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

void put(Image& img, int x, int y, const glm::vec4& c) {
    std::uint8_t* p = img.pixel(x, y);
    p[0] = toByte(c.r);
    p[1] = toByte(c.g);
    p[2] = toByte(c.b);
    p[3] = toByte(c.a);
}

// Turbulence in 0..1 that wraps every `period` noise cells (period a power of two <= 256).
float wrapNoise(float x, float y, int period, int seed) {
    int wrap = std::clamp(period, 1, 256);
    float n = stb_perlin_noise3_wrap_nonpow2(x, y, static_cast<float>(seed) * 7.31f, wrap, wrap, 0,
                                             static_cast<unsigned char>(seed & 0xff));
    // The second layer has cells half as large, so it needs twice the wrap to close over the same
    // span: at period 8, x = 8 lands on 16, which wraps to 0.
    float n2 = stb_perlin_noise3_wrap_nonpow2(
        x * 2.0f, y * 2.0f, static_cast<float>(seed) * 3.7f + 11.0f, wrap * 2, wrap * 2, 0,
        static_cast<unsigned char>((seed + 1) & 0xff));
    return std::clamp(0.5f + 0.45f * n + 0.25f * n2, 0.0f, 1.0f);
}
}  // namespace

namespace ProceduralTextures {
std::shared_ptr<Image> solid(const glm::vec4& color, int size) {
    auto img = std::make_shared<Image>(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) put(*img, x, y, color);
    }
    return img;
}

std::shared_ptr<Image> noise(int size, float scale, const glm::vec4& a, const glm::vec4& b,
                             int seed) {
    auto img = std::make_shared<Image>(size, size);
    // The edges meet only over whole cells, so a scale of 3.4 gives 3, and one below 0.5 is raised
    // to 1.
    int period = std::max(1, static_cast<int>(std::lround(scale)));
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            float t = wrapNoise(
                static_cast<float>(x) / static_cast<float>(size) * static_cast<float>(period),
                static_cast<float>(y) / static_cast<float>(size) * static_cast<float>(period),
                period, seed);
            put(*img, x, y, glm::mix(a, b, t));
        }
    }
    return img;
}

std::shared_ptr<Image> stoneWall(int size, int seed) {
    auto img = std::make_shared<Image>(size, size);
    const int rows = 4, cols = 2;  // blocks per image; wraps because the counts divide
    const float blockH = static_cast<float>(size) / rows;
    const float blockW = static_cast<float>(size) / cols;
    // Measured inward from each block's edge, so a joint is twice this wide: about 5.3 pixels at
    // size 256.
    const float mortar = std::max(1.5f, static_cast<float>(size) / 96.0f);
    const glm::vec4 mortarColor(0.22f, 0.21f, 0.20f, 1.0f);
    for (int y = 0; y < size; ++y) {
        int row = static_cast<int>(static_cast<float>(y) / blockH);
        float fy = static_cast<float>(y) + 0.5f - static_cast<float>(row) * blockH;
        // Odd rows slide by half a block. The even row count keeps the alternation going where
        // stacked images meet.
        float shift = (row % 2) ? blockW * 0.5f : 0.0f;
        for (int x = 0; x < size; ++x) {
            // At size 256, x = 200 in an odd row gives 264.5, brought back to 8.5 in block 0,
            // where x = 0 also falls. A block split by the image edge therefore keeps one tone.
            float sx = std::fmod(static_cast<float>(x) + 0.5f + shift, static_cast<float>(size));
            int col = static_cast<int>(sx / blockW);
            float fx = sx - static_cast<float>(col) * blockW;
            float u = static_cast<float>(x) / static_cast<float>(size);
            float v = static_cast<float>(y) / static_cast<float>(size);
            // The factor and the period must stay equal for the grain to wrap.
            float grain = wrapNoise(u * 16.0f, v * 16.0f, 16, seed);
            float edge = std::min({fx, blockW - fx, fy, blockH - fy});
            if (edge < mortar) {
                glm::vec4 c = mortarColor * (0.8f + 0.4f * grain);
                // The scaling above reached alpha as well, so it is set back to opaque.
                c.a = 1.0f;
                put(*img, x, y, c);
                continue;
            }
            // Each block gets its own tone; faces darken a little toward the joints.
            float tone =
                0.8f + 0.35f * wrapNoise(static_cast<float>(col + row * 5) * 0.37f + 0.5f,
                                         static_cast<float>(row) * 0.61f + 0.5f, 256, seed + 3);
            // Rises from 0 at the joint to 1 at three mortar widths from the block's edge, 8
            // pixels at size 256.
            float bevel = std::min(1.0f, (edge - mortar) / (mortar * 2.0f));
            // At its brightest this is 1.15 * 1 * 1.2 = 1.38, which takes the base red of 0.52 to
            // about 0.72, short of clipping.
            float shade = tone * (0.75f + 0.25f * bevel) * (0.7f + 0.5f * grain);
            glm::vec4 base(0.52f, 0.49f, 0.45f, 1.0f);
            glm::vec4 c = base * shade;
            c.a = 1.0f;
            put(*img, x, y, c);
        }
    }
    return img;
}

std::shared_ptr<Image> floorTiles(int size, int tilesPerSide, int seed) {
    auto img = std::make_shared<Image>(size, size);
    // Zero or less becomes one tile, which keeps the division below defined.
    tilesPerSide = std::max(1, tilesPerSide);
    const float tile = static_cast<float>(size) / static_cast<float>(tilesPerSide);
    const float grout = std::max(1.0f, tile / 24.0f);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            int tx = static_cast<int>(static_cast<float>(x) / tile);
            int ty = static_cast<int>(static_cast<float>(y) / tile);
            // Pixel centres, so the grout is as wide at the far edges as at the near ones.
            float fx = static_cast<float>(x) + 0.5f - static_cast<float>(tx) * tile;
            float fy = static_cast<float>(y) + 0.5f - static_cast<float>(ty) * tile;
            float u = static_cast<float>(x) / static_cast<float>(size);
            float v = static_cast<float>(y) / static_cast<float>(size);
            float wear = wrapNoise(u * 8.0f, v * 8.0f, 8, seed);
            if (std::min({fx, tile - fx, fy, tile - fy}) < grout) {
                put(*img, x, y, glm::vec4(0.18f, 0.17f, 0.16f, 1.0f));
                continue;
            }
            // The tones alternate across a repeat only for an even tilesPerSide: with 3, tiles 0
            // and 2 share a tone and meet at the edge.
            bool alt = (tx + ty) % 2 == 0;
            glm::vec4 base =
                alt ? glm::vec4(0.62f, 0.58f, 0.52f, 1.0f) : glm::vec4(0.50f, 0.47f, 0.43f, 1.0f);
            glm::vec4 c = base * (0.8f + 0.35f * wear);
            c.a = 1.0f;
            put(*img, x, y, c);
        }
    }
    return img;
}

std::shared_ptr<Image> checker(int size, int cells, const glm::vec4& a, const glm::vec4& b) {
    auto img = std::make_shared<Image>(size, size);
    cells = std::max(1, cells);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Multiplying before dividing spreads an uneven fit over the image: size 10 with 4
            // cells gives widths 3, 2, 3, 2.
            bool odd = ((x * cells / size) + (y * cells / size)) % 2 != 0;
            put(*img, x, y, odd ? b : a);
        }
    }
    return img;
}
}  // namespace ProceduralTextures
