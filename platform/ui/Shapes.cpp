/*
 * Fills square images pixel by pixel, white throughout with the shape held in alpha alone. Each
 * accessor builds its image on the first call and returns a reference to that same image on later
 * calls, so the cost is paid once per shape.
 */
#include "platform/ui/Shapes.h"

#include <algorithm>
#include <cmath>

namespace {
// Coverage of a disc of radius r around the image's centre, minus a disc of radius inner.
Image makeDisc(int side, float inner) {
    Image img(side, side);
    // The radius stops a pixel short of the half side to leave room for the soft edge: for side
    // 128, c is 64, r is 63 and alpha reaches 0 at distance 63.5.
    float c = side * 0.5f, r = side * 0.5f - 1.0f;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            float d = std::hypot(x + 0.5f - c, y + 0.5f - c);
            float outside = std::clamp(r - d + 0.5f, 0.0f, 1.0f);
            // The ring's inner 0.85 puts the hole's edge at 53.55, so alpha climbs from 0 at 53.05
            // to full at 54.05.
            float hole = inner > 0 ? std::clamp(d - inner * r + 0.5f, 0.0f, 1.0f) : 1.0f;
            std::uint8_t* p = img.pixel(x, y);
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<std::uint8_t>(std::lround(255.0f * outside * hole));
        }
    }
    img.version = 1;
    return img;
}

Image makeGlow(int side) {
    Image img(side, side);
    float c = side * 0.5f;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            // The clamp holds t at 1 beyond the inscribed circle, which leaves the corners
            // transparent.
            float t = std::clamp(std::hypot(x + 0.5f - c, y + 0.5f - c) / c, 0.0f, 1.0f);
            float a = (1.0f - t) * (1.0f - t) * (1.0f + 2.0f * t);  // smooth, flat at both ends
            std::uint8_t* p = img.pixel(x, y);
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<std::uint8_t>(std::lround(255.0f * a));
        }
    }
    img.version = 1;
    return img;
}
}  // namespace

const Image& Shapes::glow() {
    static const Image img = makeGlow(64);
    return img;
}

const Image& Shapes::disc() {
    static const Image img = makeDisc(128, 0.0f);
    return img;
}

const Image& Shapes::ring() {
    static const Image img = makeDisc(128, 0.85f);
    return img;
}
