#include "content/common/Looks.h"

#include <vector>

#include "platform/core/Scene.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ProceduralTextures.h"

namespace looks {
std::shared_ptr<const Mesh> unitBox() {
    static const std::shared_ptr<const Mesh> m = Mesh::box(glm::vec3(1.0f));
    return m;
}
namespace {
// Round pieces are small on screen: a few segments keep them round there, and a frame of a
// maze full of monsters stays cheap to draw. Where they are smaller still (a maze seen whole)
// copies with fewer segments stand in: a ring of n segments strays inside the round outline
// by r (1 - cos(pi / n)), so each copy is taken only where that is under about a quarter of
// a pixel, and the figure looks the same.
struct Coarser {
    std::shared_ptr<Mesh> mesh;
    float belowPixels;  // across the piece's bounding sphere on screen
};

std::shared_ptr<const Mesh> withCoarser(std::shared_ptr<Mesh> full, std::vector<Coarser> copies) {
    Mesh* finer = full.get();
    for (Coarser& c : copies) {
        finer->coarser = c.mesh;
        finer->coarserBelowPixels = c.belowPixels;
        finer = c.mesh.get();
    }
    return full;
}
}  // namespace

std::shared_ptr<const Mesh> unitSphere() {
    // 10 x 6 strays by 5 % of the radius, 6 x 4 by 13 %.
    static const std::shared_ptr<const Mesh> m =
        withCoarser(Mesh::sphere(0.5f, 14, 8),
                    {{Mesh::sphere(0.5f, 10, 6), 10.0f}, {Mesh::sphere(0.5f, 6, 4), 4.0f}});
    return m;
}
std::shared_ptr<const Mesh> unitCylinder() {
    // The bounding sphere is 1.4 times the radius across the ring.
    static const std::shared_ptr<const Mesh> m = withCoarser(
        Mesh::cylinder(0.5f, 1.0f, 16),
        {{Mesh::cylinder(0.5f, 1.0f, 10), 14.0f}, {Mesh::cylinder(0.5f, 1.0f, 6), 5.0f}});
    return m;
}
std::shared_ptr<const Mesh> unitCapsule() {
    // The bounding sphere is twice the radius of the rounded ends.
    static const std::shared_ptr<const Mesh> m = withCoarser(
        Mesh::capsule(0.5f, 2.0f, 14, 4),
        {{Mesh::capsule(0.5f, 2.0f, 10, 3), 20.0f}, {Mesh::capsule(0.5f, 2.0f, 6, 2), 8.0f}});
    return m;
}
std::shared_ptr<const Image> stoneTexture() {
    static const std::shared_ptr<const Image> t = ProceduralTextures::stoneWall(256, 256);
    return t;
}
// The floor's tiles and grout lie halfway to their mean colour: seen from above on the map the
// floor stays quiet under the walls, and up close the tiles still show.
std::shared_ptr<const Image> tileTexture() {
    static const std::shared_ptr<const Image> t = [] {
        std::shared_ptr<Image> img = ProceduralTextures::floorTiles(256, 2);
        const size_t pixels = img->rgba.size() / 4;
        double mean[3] = {0.0, 0.0, 0.0};
        for (size_t i = 0; i < img->rgba.size(); i += 4)
            for (int c = 0; c < 3; ++c) mean[c] += img->rgba[i + static_cast<size_t>(c)];
        for (double& m : mean) m /= static_cast<double>(pixels);
        for (size_t i = 0; i < img->rgba.size(); i += 4)
            for (int c = 0; c < 3; ++c) {
                std::uint8_t& v = img->rgba[i + static_cast<size_t>(c)];
                v = static_cast<std::uint8_t>((v + mean[c]) * 0.5 + 0.5);
            }
        return img;
    }();
    return t;
}

Material plain(const glm::vec4& color) {
    Material m;
    m.color = color;
    return m;
}

Material glowing(const glm::vec4& color, const glm::vec3& emission) {
    Material m;
    m.color = color;
    m.emission = emission;
    return m;
}

GameObject& addJoint(GameObject& parent, std::string_view name, const glm::vec3& position) {
    GameObject& joint = parent.scene().createObject(std::string(name), &parent.transform());
    joint.setLayer(parent.layer());
    joint.transform().setLocalPosition(position);
    return joint;
}

GameObject& addPart(GameObject& parent, std::string_view name, std::shared_ptr<const Mesh> mesh,
                    const Material& material, const glm::vec3& position, const glm::vec3& scale,
                    const glm::vec3& eulerDegrees) {
    GameObject& part = addJoint(parent, name, position);
    part.transform().setLocalScale(scale);
    part.transform().setLocalEulerAngles(eulerDegrees);
    part.addComponent<MeshRenderer>(std::move(mesh), material);
    return part;
}
}  // namespace looks
