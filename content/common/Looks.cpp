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
std::shared_ptr<const Image> tileTexture() {
    static const std::shared_ptr<const Image> t = ProceduralTextures::floorTiles(256, 2);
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
