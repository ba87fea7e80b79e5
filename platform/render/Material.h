#pragma once
// How a surface looks: a base colour (multiplied with the texture when there is one), an
// unlit emission added on top (the exit marker and the pickups glow), and the texture's
// repeat count across the mesh's uv range. Renderers with equal meshes and equal materials
// are drawn together in one instanced draw.
#include <glm/glm.hpp>
#include <memory>

#include "platform/core/Image.h"

struct Material {
    glm::vec4 color{1.0f};
    std::shared_ptr<const Image> texture;  // null: plain colour
    glm::vec3 emission{0.0f};              // linear colour added unlit
    glm::vec2 uvTiling{1.0f};

    bool operator==(const Material& o) const {
        return color == o.color && texture == o.texture && emission == o.emission &&
               uvTiling == o.uvTiling;
    }
};
