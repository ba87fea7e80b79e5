/*
 * Stores each shape in the shared atlas and keeps only its cell index and colour, so the order of
 * layer calls is the order of drawing, later layers on top.
 */
#include "platform/ui/VectorIcon.h"

#include <algorithm>

VectorIcon& VectorIcon::layer(SdfAtlas::Shape shape, const glm::vec4& colour) {
    layers.push_back({SdfAtlas::shared().add(std::move(shape)), colour});
    return *this;
}

void VectorIcon::draw(const ScreenRect& square, const glm::vec4& tint, float rotation,
                      float softness) const {
    for (const Layer& l : layers) {
        SdfAtlas::shared().drawCell(l.cell, square, l.colour * tint, rotation, softness);
    }
}

ScreenRect VectorIcon::fit(const ScreenRect& rect) {
    float side = std::min(rect.width, rect.height);
    // A 100 x 60 rect at the origin gives a side of 60 at x = 20, y = 0.
    return {rect.x + (rect.width - side) * 0.5f, rect.y + (rect.height - side) * 0.5f, side, side};
}
