#pragma once
// Shared meshes, textures and materials of the game's scenes, made once and shared so the
// renderer can draw equal pieces together.
#include <memory>
#include <string_view>

#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

class GameObject;

namespace looks {
std::shared_ptr<const Mesh> unitBox();
std::shared_ptr<const Mesh> unitSphere();
std::shared_ptr<const Mesh> unitCylinder();  // radius 0.5, height 1 along Y
std::shared_ptr<const Mesh> unitCapsule();   // radius 0.5, height 2 along Y
std::shared_ptr<const Image> stoneTexture();
std::shared_ptr<const Image> tileTexture();

Material plain(const glm::vec4& color);
Material glowing(const glm::vec4& color, const glm::vec3& emission);

// Adds a child with a mesh renderer at a local placement; returns it.
GameObject& addPart(GameObject& parent, std::string_view name, std::shared_ptr<const Mesh> mesh,
                    const Material& material, const glm::vec3& position, const glm::vec3& scale,
                    const glm::vec3& eulerDegrees = glm::vec3(0.0f));
// Adds an empty child at a local position, on the parent's layer: a joint that limbs hang
// from, turned to pose them.
GameObject& addJoint(GameObject& parent, std::string_view name, const glm::vec3& position);
}  // namespace looks
