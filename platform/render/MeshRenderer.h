#pragma once
// Draws a mesh with a material at its object's transform, while the object is active in
// the hierarchy and the component is enabled.
#include <memory>

#include "platform/core/Component.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

class MeshRenderer : public Component {
public:
    MeshRenderer() = default;
    MeshRenderer(std::shared_ptr<const Mesh> m, Material mat)
        : mesh(std::move(m)), material(std::move(mat)) {}

    std::shared_ptr<const Mesh> mesh;
    Material material;
};
