#include "content/common/Looks.h"

#include "platform/core/Scene.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ProceduralTextures.h"

namespace looks {
std::shared_ptr<const Mesh> unitBox() {
    static const std::shared_ptr<const Mesh> m = Mesh::box(glm::vec3(1.0f));
    return m;
}
// Round pieces are small on screen: a few segments keep them round there, and a frame of a
// maze full of monsters stays cheap to draw.
std::shared_ptr<const Mesh> unitSphere() {
    static const std::shared_ptr<const Mesh> m = Mesh::sphere(0.5f, 14, 8);
    return m;
}
std::shared_ptr<const Mesh> unitCylinder() {
    static const std::shared_ptr<const Mesh> m = Mesh::cylinder(0.5f, 1.0f, 16);
    return m;
}
std::shared_ptr<const Mesh> unitCapsule() {
    static const std::shared_ptr<const Mesh> m = Mesh::capsule(0.5f, 2.0f, 14, 4);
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
