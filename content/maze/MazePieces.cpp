#include "content/maze/MazePieces.h"

#include "content/common/Looks.h"
#include "content/common/Sounds.h"
#include "level/Spinner.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Layers.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Beam.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "player/Lightwall.h"
#include "vocab/GameLayers.h"
#include "vocab/Tags.h"

namespace mazecontent {
namespace {
constexpr float kFloorThickness = 0.1f;
const glm::vec4 kStoneTint{0.85f, 0.82f, 0.78f, 1.0f};
const glm::vec4 kTileTint{0.52f, 0.50f, 0.48f, 1.0f};
const glm::vec3 kGateGlow{0.2f, 1.6f, 0.9f};
const glm::vec3 kLampColour{1.0f, 0.72f, 0.4f};

Material stone() {
    Material m;
    m.color = kStoneTint;
    m.texture = looks::stoneTexture();
    m.uvTiling = {2.0f, 1.2f};
    return m;
}

Material tiles() {
    Material m;
    m.color = kTileTint;
    m.texture = looks::tileTexture();
    m.uvTiling = {2.0f, 2.0f};
    return m;
}
}  // namespace

TemplateRef floorTile() {
    static const TemplateRef t = makeTemplate(
        {"Floor", tag::kFloor, layer::kNavigable, glm::vec3(1.0f), [](GameObject& root) {
             // The tile's top is the ground at y = 0.
             auto& box = root.addComponent<BoxCollider>();
             box.center = {0.0f, -kFloorThickness * 0.5f, 0.0f};
             box.size = {kCellSize, kFloorThickness, kCellSize};
             looks::addPart(root, "Tile", looks::unitBox(), tiles(),
                            {0.0f, -kFloorThickness * 0.5f, 0.0f},
                            {kCellSize, kFloorThickness, kCellSize});
         }});
    return t;
}

TemplateRef wallPanel() {
    // A unit box scaled by the template: 2.5 long (the cell size), 1.5 high, thin. The panel
    // is centred on its origin, so the maze places it 0.75 up.
    static const TemplateRef t =
        makeTemplate({"Wall", tag::kLevelPart, layer::kWalls,
                      glm::vec3(kCellSize, kWallHeight, kWallThickness), [](GameObject& root) {
                          root.addComponent<BoxCollider>().size = glm::vec3(1.0f);
                          root.addComponent<MeshRenderer>(looks::unitBox(), stone());
                      }});
    return t;
}

TemplateRef exitMarker() {
    // Built upright along its local +Z: the maze turns it by (-90, 90, 0), which stands +Z up.
    static const TemplateRef t = makeTemplate(
        {"Exit", tag::kKhobau, layer::kWalls, glm::vec3(1.0f), [](GameObject& root) {
             auto& box = root.addComponent<BoxCollider>();
             box.center = {0.0f, 0.0f, 0.7f};
             box.size = {1.1f, 1.1f, 1.4f};
             Material glow = looks::glowing({0.3f, 1.0f, 0.7f, 1.0f}, kGateGlow);
             Material rim = looks::glowing({0.9f, 0.8f, 0.3f, 1.0f}, {0.8f, 0.6f, 0.1f});
             looks::addPart(root, "Base", looks::unitCylinder(), rim, {0, 0, 0.05f},
                            {1.3f, 0.1f, 1.3f}, {90, 0, 0});
             looks::addPart(root, "Pillar", looks::unitCylinder(), glow, {0, 0, 0.6f},
                            {0.35f, 1.0f, 0.35f}, {90, 0, 0});
             GameObject& orb = looks::addPart(root, "Beacon", looks::unitSphere(), glow,
                                              {0, 0, 1.35f}, glm::vec3(0.5f));
             orb.addComponent<Spinner>().bobHeight = 0.08f;
             auto& light = root.scene().createObject("Glow", &root.transform());
             light.transform().setLocalPosition({0, 0, 1.3f});
             auto& l = light.addComponent<Light>(LightType::Point);
             l.color = {0.4f, 1.0f, 0.7f};
             l.range = 4.0f;
             l.intensity = 1.2f;
             // A column of light over the walls, seen from afar through the night's fog.
             auto& beam = root.addComponent<Beam>();
             beam.color = {0.15f, 0.7f, 0.45f};
             beam.height = 12.0f;
             beam.width = 0.9f;
             beam.fogFactor = 0.1f;
         }});
    return t;
}

TemplateRef wallLamp() {
    static const TemplateRef t = makeTemplate(
        {"WallLamp", tag::kUntagged, layer::kWalls, glm::vec3(1.0f), [](GameObject& root) {
             looks::addPart(root, "Fitting", looks::unitBox(),
                            looks::glowing({1.0f, 0.8f, 0.5f, 1.0f}, kLampColour * 0.8f), {0, 0, 0},
                            {0.12f, 0.18f, 0.06f});
             auto& light = root.addComponent<Light>(LightType::Point);
             light.color = kLampColour;
             light.isStatic = true;  // hung once on a standing wall: baked, not lit per frame
             root.addComponent<Lightwall>();
         }});
    return t;
}

void buildPorch(Scene& scene) {
    // One closed cell beyond the entrance, outside the maze object so the generator leaves
    // it alone, and not tagged "floor" so no monster spawns there.
    GameObject& porch = scene.createObject("Porch");
    GameObject& floor = scene.instantiate(*floorTile(), {-kCellSize, 0, 0}, glm::quat(1, 0, 0, 0),
                                          &porch.transform());
    floor.setTag(tag::kUntagged);
    const glm::quat along(1, 0, 0, 0);
    const glm::quat across = Transform::fromEuler({0, 90, 0});
    struct Side {
        glm::vec3 at;
        glm::quat q;
    } sides[] = {{{-kCellSize, 0.75f, 1.25f}, along},
                 {{-kCellSize, 0.75f, -1.25f}, along},
                 {{-kCellSize - 1.25f, 0.75f, 0}, across}};
    for (const Side& s : sides) {
        GameObject& w = scene.instantiate(*wallPanel(), s.at, s.q, &porch.transform());
        w.setTag(tag::kUntagged);
        w.setLayer(layer::kNavigable);
    }
    GameObject& gift = scene.createObject("ArrivalTrigger");
    gift.setTag(tag::kGift);
    gift.setLayer(Layers::kIgnoreRaycast);  // neither shot at nor part of the walkable floor
    gift.transform().setPosition({0, 0.8f, 0});
    auto& trigger = gift.addComponent<BoxCollider>();
    trigger.size = {2.0f, 1.6f, 2.0f};
    trigger.isTrigger = true;
}
}  // namespace mazecontent
