#pragma once
// A picture made of distance-field layers in the shared SdfAtlas, drawn back to front in
// their own colours: a coin is a disc, a darker rim and a lighter mark. Drawn in a square
// at any size, every edge stays sharp.
#include <glm/glm.hpp>
#include <vector>

#include "platform/render/Draw2D.h"
#include "platform/ui/SdfAtlas.h"

struct VectorIcon {
    struct Layer {
        int cell = -1;
        glm::vec4 colour{1.0f};
    };
    std::vector<Layer> layers;

    // Adds a layer from a shape in the icon square -1..1 (y down).
    VectorIcon& layer(SdfAtlas::Shape shape, const glm::vec4& colour);

    // The layers over square, each colour multiplied by tint, turned by rotation radians
    // clockwise; softness blurs the edges (pixels).
    void draw(const ScreenRect& square, const glm::vec4& tint = glm::vec4(1.0f),
              float rotation = 0.0f, float softness = 1.0f) const;
    // The largest square centred in rect.
    static ScreenRect fit(const ScreenRect& rect);
};
