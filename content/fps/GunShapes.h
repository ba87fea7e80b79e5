#pragma once
// The first-person guns' looks, each a list of primitive parts in the gun's own frame (x to
// the right, y up, z along the barrel; units are metres). The model in the player's hands is
// built from the parts, and the gun's icon is the same parts seen from the side, so the icon
// strip shows the very gun the player holds.
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "platform/core/Image.h"

class GameObject;

namespace fpscontent {
enum class PartShape { Box, Cylinder, Sphere };

struct GunPart {
    PartShape shape = PartShape::Box;
    glm::vec3 position{0.0f};
    // Box: its extents. Cylinder: its diameters across (x, y) and its length along z.
    // Sphere: its diameters.
    glm::vec3 size{0.1f};
    glm::vec3 euler{0.0f};  // degrees, turning the part in the gun's frame
    glm::vec4 colour{1.0f};
    glm::vec3 glow{0.0f};  // emission (sights, lenses)
};

struct GunLook {
    std::vector<GunPart> parts;
    glm::vec3 muzzle{0.0f};  // where shots and flashes leave the barrel
};

const GunLook& pistolLook();
const GunLook& rifleLook();
const GunLook& launcherLook();

// Adds one child per part under root, on root's layer.
void buildGunModel(GameObject& root, const GunLook& look);
// The parts seen from the gun's right side, muzzle to the right, filling a width x height
// picture on a dark see-through backdrop, outlined so it reads over any background.
std::shared_ptr<Image> gunIcon(const GunLook& look, int width, int height);
}  // namespace fpscontent
