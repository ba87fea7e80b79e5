#include "content/fps/FirstPersonRange.h"

#include "content/Scenes.h"

#include <string>

#include "content/common/Looks.h"
#include "content/common/Sounds.h"
#include "content/common/UiKit.h"
#include "content/fps/FpsHands.h"
#include "fps/CPGunScript.h"
#include "fps/CPGuniventory.h"
#include "fps/CPMouseLookScript.h"
#include "fps/JoystickFPS.h"
#include "fps/PlayerMovementScript.h"
#include "platform/anim/Animator.h"
#include "platform/core/Assets.h"
#include "platform/core/Engine.h"
#include "platform/core/Layers.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/WorldLabel.h"
#include "player/DesktopControls.h"
#include "player/JoyButton.h"
#include "vocab/GameLayers.h"
#include "vocab/Scenes.h"
#include "vocab/Tags.h"
#include "weapons/BulletScript.h"
#include "weapons/DestroyAfterTimeParticle.h"

namespace fpscontent {
namespace {
constexpr float kArenaHalf = 10.0f;  // the yard is 20 x 20 units
constexpr float kWallHeight = 3.0f;
constexpr float kEyeHeight = 0.7f;  // camera above the body's origin (the capsule's centre)
constexpr float kBodyRadius = 0.3f;
constexpr float kBodyHeight = 1.8f;
constexpr float kFov = 60.0f;
const glm::vec3 kStart{0.0f, 0.95f, -6.0f};

// One gun's tuning.
struct GunTuning {
    const char* name;  // asset path and icon base name; contains "Gun"
    float roundsPerSecond;
    float reserve, loaded, capacity;
    float reloadSeconds;
    float recoilBack;
    const char* shotSound;
    glm::vec4 colour;
    glm::vec3 barrel;  // box size of the weapon's body
};
const GunTuning kGuns[] = {
    {"PistolGun",
     4.0f,
     60.0f,
     12.0f,
     12.0f,
     1.2f,
     0.05f,
     "pistolShot",
     {0.25f, 0.25f, 0.28f, 1},
     {0.08f, 0.14f, 0.3f}},
    {"RifleGun",
     10.0f,
     120.0f,
     30.0f,
     30.0f,
     1.8f,
     0.03f,
     "rifleShot",
     {0.32f, 0.24f, 0.15f, 1},
     {0.09f, 0.12f, 0.6f}},
    {"LauncherGun",
     1.5f,
     10.0f,
     2.0f,
     2.0f,
     2.4f,
     0.12f,
     "launcherShot",
     {0.2f, 0.35f, 0.2f, 1},
     {0.16f, 0.16f, 0.7f}},
};

void configureLayers() {
    Layers::setName(layer::kPlayer, layer::kPlayerName);
    Layers::setName(layer::kWeapon, layer::kWeaponName);
    Physics::setLayerCollision(layer::kWeapon, layer::kPlayer, false);
}

// An effect that removes itself after some seconds. Wall marks and blood stay on the world's
// layer (the main camera draws them, walls hide them); flashes on the weapon's.
TemplateRef effect(const std::string& name, int layer, const glm::vec4& colour,
                   const glm::vec3& glow, const glm::vec3& scale, float seconds) {
    return makeTemplate({name, tag::kUntagged, layer, glm::vec3(1.0f), [=](GameObject& o) {
                             o.addComponent<DestroyAfterTimeParticle>().timeToDestroy = seconds;
                             looks::addPart(o, "Look", looks::unitBox(),
                                            looks::glowing(colour, glow), {0, 0, 0}, scale);
                         }});
}

TemplateRef bulletTemplate() {
    static const TemplateRef wallMark =
        effect("WallMark", Layers::kDefault, {0.05f, 0.05f, 0.05f, 1}, {0, 0, 0},
               {0.1f, 0.1f, 0.01f}, 6.0f);
    static const TemplateRef blood = effect("Blood", Layers::kDefault, {0.7f, 0.05f, 0.05f, 1},
                                            {0.4f, 0.0f, 0.0f}, glm::vec3(0.18f), 0.8f);
    static const TemplateRef bullet =
        makeTemplate({"Bullet", tag::kUntagged, layer::kWeapon, glm::vec3(1.0f), [](GameObject& o) {
                          auto& b = o.addComponent<BulletScript>();
                          b.decalHitWall = wallMark;
                          b.bloodEffect = blood;
                          b.floatInfrontOfWall = 0.02f;
                          b.ignoreLayer =
                              Layers::mask(layer::kPlayer) | Layers::mask(layer::kWeapon);
                      }});
    return bullet;
}

std::vector<TemplateRef> flashes() {
    static const std::vector<TemplateRef> all = [] {
        std::vector<TemplateRef> v;
        for (int i = 0; i < 5; ++i) {
            const float s = 0.08f + 0.02f * static_cast<float>(i);
            v.push_back(effect("MuzzleFlash" + std::to_string(i), layer::kWeapon,
                               {1.0f, 0.85f, 0.4f, 1}, {1.0f, 0.7f, 0.2f}, {s, s * 0.5f, s},
                               0.05f));
        }
        return v;
    }();
    return all;
}

void buildGun(GameObject& root, const GunTuning& t) {
    Scene& scene = root.scene();
    auto& gun = root.addComponent<CPGunScript>();
    auto& hands = root.addComponent<Animator>(handsController(t.reloadSeconds));
    gun.handsAnimator = Ref<Animator>(&hands);
    gun.bulletsIHave = t.reserve;
    gun.bulletsInTheGun = t.loaded;
    gun.amountOfBulletsPerLoad = t.capacity;
    gun.roundsPerSecond = t.roundsPerSecond;
    gun.reloadChangeBulletsTime = t.reloadSeconds;
    gun.rotationLagTime = 0.06f;
    gun.restPlacePosition = {-0.28f, -0.25f, 0.55f};
    gun.aimPlacePosition = {0.0f, -0.16f, 0.45f};
    gun.recoilAmount_z_non = gun.recoilAmount_z_ = t.recoilBack;
    gun.recoilAmount_x_non = gun.recoilAmount_y_non = 0.02f;
    gun.recoilAmount_x_ = gun.recoilAmount_y_ = 0.01f;
    gun.recoilOverTime_z = gun.recoilOverTime_x = gun.recoilOverTime_y = 0.08f;
    gun.bullet = bulletTemplate();
    gun.muzzelFlash = flashes();
    gun.shoot_sound_source = Ref<AudioSource>(sounds::addSource(root, t.shotSound, 0.8f));
    gun.reloadSound_source = Ref<AudioSource>(sounds::addSource(root, "reload", 0.8f));
    auto crosshair = std::make_shared<Image>(4, 4);
    for (auto& byte : crosshair->rgba) byte = 255;
    gun.horizontal_crosshair = gun.vertical_crosshair = crosshair;
    gun.size_crosshair_vertical = {0.25f, 1.6f};
    gun.size_crosshair_horizontal = {0.9f, 0.45f};
    gun.top_pos_crosshair = {-0.125f, -1.6f};
    gun.bottom_pos_crosshair = {-0.125f, 0.0f};
    gun.left_pos_crosshair = {-0.9f, -0.225f};
    gun.right_pos_crosshair = {0.0f, -0.225f};
    looks::addPart(root, "Body", looks::unitBox(), looks::plain(t.colour), {0, 0, 0}, t.barrel);
    looks::addPart(root, "Grip", looks::unitBox(), looks::plain({0.1f, 0.1f, 0.1f, 1}),
                   {0, -0.1f, -t.barrel.z * 0.3f}, {0.06f, 0.14f, 0.08f}, {-15, 0, 0});
    GameObject& muzzle = scene.createObject("Muzzle", &root.transform());
    muzzle.transform().setLocalPosition({0, 0, t.barrel.z * 0.5f + 0.05f});
    gun.muzzelSpawn = Ref<GameObject>(&muzzle);
    GameObject& marker = scene.createObject("hitMarkerSound", &root.transform());
    sounds::addSource(marker, "buttonClick", 0.6f);
}

GameObject& solid(Scene& scene, const std::string& name, const char* tag, const glm::vec3& at,
                  const glm::vec3& size, const Material& look) {
    GameObject& o = scene.createObject(name);
    o.setTag(tag);
    o.transform().setPosition(at);
    o.addComponent<BoxCollider>().size = size;
    looks::addPart(o, "Look", looks::unitBox(), look, {0, 0, 0}, size);
    return o;
}

void buildArena(Scene& scene) {
    Material floor = looks::plain({0.55f, 0.55f, 0.5f, 1});
    floor.texture = looks::tileTexture();
    floor.uvTiling = {10, 10};
    solid(scene, "Floor", tag::kLevelPart, {0, -0.1f, 0}, {2 * kArenaHalf, 0.2f, 2 * kArenaHalf},
          floor);
    Material stone = looks::plain({0.75f, 0.7f, 0.65f, 1});
    stone.texture = looks::stoneTexture();
    stone.uvTiling = {6, 1};
    const float h = kWallHeight * 0.5f;
    solid(scene, "WallNorth", tag::kLevelPart, {0, h, kArenaHalf},
          {2 * kArenaHalf, kWallHeight, 0.4f}, stone);
    solid(scene, "WallSouth", tag::kLevelPart, {0, h, -kArenaHalf},
          {2 * kArenaHalf, kWallHeight, 0.4f}, stone);
    solid(scene, "WallEast", tag::kLevelPart, {kArenaHalf, h, 0},
          {0.4f, kWallHeight, 2 * kArenaHalf}, stone);
    solid(scene, "WallWest", tag::kLevelPart, {-kArenaHalf, h, 0},
          {0.4f, kWallHeight, 2 * kArenaHalf}, stone);
    solid(scene, "Cover", tag::kLevelPart, {-3.0f, 0.6f, 1.0f}, {2.0f, 1.2f, 0.4f}, stone);
    const glm::vec3 dummies[] = {{0, 0, 4}, {3, 0, 6}, {-4, 0, 7}, {5, 0, 2}};
    int i = 0;
    for (const glm::vec3& at : dummies) {
        GameObject& d = scene.createObject("Dummy" + std::to_string(i++));
        d.setTag(tag::kDummie);
        d.transform().setPosition(at + glm::vec3(0, 0.9f, 0));
        auto& capsule = d.addComponent<CapsuleCollider>();
        capsule.radius = 0.35f;
        capsule.height = 1.8f;
        looks::addPart(d, "Body", looks::unitCapsule(), looks::plain({0.6f, 0.2f, 0.15f, 1}),
                       {0, 0, 0}, {0.7f, 0.9f, 0.7f});
        looks::addPart(d, "Eye", looks::unitBox(),
                       looks::glowing({1, 1, 0.3f, 1}, {0.8f, 0.8f, 0.2f}), {0, 0.55f, -0.3f},
                       {0.3f, 0.08f, 0.08f});
    }
}

void buildLights(Scene& scene) {
    RenderSettings::of(scene).ambientColor = {0.18f, 0.18f, 0.22f};
    GameObject& sun = scene.createObject("Sun");
    sun.transform().setEulerAngles({50, 30, 0});
    auto& light = sun.addComponent<Light>(LightType::Directional);
    light.intensity = 0.9f;
    light.color = {1.0f, 0.95f, 0.85f};
    GameObject& lamp = scene.createObject("YardLamp");
    lamp.transform().setPosition({0, 2.6f, 3});
    auto& point = lamp.addComponent<Light>(LightType::Point);
    point.range = 12.0f;
    point.intensity = 0.8f;
    point.color = {1.0f, 0.85f, 0.6f};
}

GameObject& buildBody(Scene& scene, Joystick& stick) {
    GameObject& body = scene.createObject("FirstPersonBody");
    body.setTag(tag::kPlayer);
    body.setLayer(layer::kPlayer);
    body.transform().setPosition(kStart);
    auto& rb = body.addComponent<Rigidbody>();
    rb.freezeRotation = true;
    auto& capsule = body.addComponent<CapsuleCollider>();
    capsule.radius = kBodyRadius;
    capsule.height = kBodyHeight;

    GameObject& cam = scene.createObject("Main Camera", &body.transform());
    cam.setTag(tag::kMainCamera);
    cam.transform().setLocalPosition({0, kEyeHeight, 0});
    auto& main = cam.addComponent<Camera>();
    main.fieldOfView = kFov;
    main.nearClipPlane = 0.05f;
    main.backgroundColor = {0.45f, 0.6f, 0.8f, 1};
    main.cullingMask = ~Layers::mask(layer::kWeapon);
    GameObject& spawn = scene.createObject("BulletSpawn", &cam.transform());
    spawn.setTag(tag::kBulletSpawn);
    spawn.transform().setLocalPosition({0, 0, 0.2f});
    GameObject& weaponCam = scene.createObject("WeaponCamera", &cam.transform());
    weaponCam.setTag(tag::kSecondCamera);
    auto& second = weaponCam.addComponent<Camera>();
    second.fieldOfView = kFov;
    second.nearClipPlane = 0.05f;
    second.depth = 1.0f;
    second.clearFlags = CameraClear::DepthOnly;  // the gun over the world, never inside a wall
    second.cullingMask = Layers::mask(layer::kWeapon);

    GameObject& hud = scene.createObject("HUD_bullets", &cam.transform());
    hud.transform().setLocalPosition({0.55f, -0.38f, 1.2f});
    auto& label = hud.addComponent<WorldLabel>();
    label.fontSize = 30.0f;
    label.color = {1.0f, 0.95f, 0.7f, 1.0f};

    auto& move = body.addComponent<PlayerMovementScript>();
    move._walkSound = Ref<AudioSource>(sounds::addSource(body, "footstep", 0.6f, true));
    move._runSound = Ref<AudioSource>(sounds::addSource(body, "footstep", 0.9f, true));
    move._freakingZombiesSound = Ref<AudioSource>(sounds::addSource(body, "emptyClick", 0.7f));
    body.addComponent<CPMouseLookScript>();
    body.addComponent<JoystickFPS>().LeftJoystick = Ref<Joystick>(&stick);

    GameObject& holder = scene.createObject("Inventory", &cam.transform());
    holder.transform().setLocalPosition({0, -0.2f, 0.4f});
    auto& inventory = holder.addComponent<CPGuniventory>();
    for (const GunTuning& g : kGuns) inventory.gunsIHave.push_back(g.name);
    inventory.beginPosition = {2, 3};
    inventory.size = {9, 12};
    inventory.spacing = 10;
    inventory.weaponChanging = Ref<AudioSource>(sounds::addSource(holder, "weaponChange", 0.8f));
    return body;
}

struct Controls {
    Joystick* joystick;
    JoyButton* fire;
};

Controls buildControls(Scene& scene) {
    using namespace uikit;
    GameObject& root = canvas(scene, "RangeCanvas");
    GameObject& pad = box(root, "Joystick", kBottomLeft, {60, -50}, {240, 240});
    Joystick& joystick = pad.addComponent<Joystick>();
    joystick.handleRange = 90.0f;
    GameObject& fireObject = box(root, "FireButton", kBottomRight, {-70, -70}, {180, 180});
    panel(fireObject, {0.85f, 0.25f, 0.2f, 0.55f});
    fireObject.addComponent<Button>("fire", [] {});
    JoyButton& fire = fireObject.addComponent<JoyButton>();
    label(fireObject, "Caption", "FIRE", kCentre, {0, 0}, {180, 60}, 32);
    button(root, "clickHome", [] { Application::loadScene(scene::kMenuScreen); }, "MENU", kTopRight,
           {-20, 20}, {140, 64});
    return {&joystick, &fire};
}

std::shared_ptr<Image> icon(const glm::vec4& colour) {
    auto image = std::make_shared<Image>(16, 16);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            const bool rim = x == 0 || y == 0 || x == 15 || y == 15;
            std::uint8_t* p = image->pixel(x, y);
            const glm::vec4 c = rim ? glm::vec4(1.0f) : colour;
            for (int k = 0; k < 4; ++k) p[k] = static_cast<std::uint8_t>(c[k] * 255.0f);
        }
    }
    return image;
}
}  // namespace

void registerWeaponAssets() {
    for (const GunTuning& g : kGuns) {
        const GunTuning* tuning = &g;
        Assets::registerTemplate(
            g.name, makeTemplate({g.name, tag::kUntagged, layer::kWeapon, glm::vec3(1.0f),
                                  [tuning](GameObject& root) { buildGun(root, *tuning); }}));
        Assets::registerImage(std::string("Weap_Icons/") + g.name + "_img",
                              icon(g.colour + glm::vec4(0.3f, 0.3f, 0.3f, 0)));
    }
}

void buildFirstPersonRange(Scene& scene) {
    configureLayers();
    registerWeaponAssets();
    buildLights(scene);
    buildArena(scene);
    Controls controls = buildControls(scene);
    buildBody(scene, *controls.joystick);
    GameObject& keys = scene.createObject("DesktopControls");
    auto& desktop = keys.addComponent<DesktopControls>();
    desktop.joystick = Ref<Joystick>(controls.joystick);
    desktop.fireButton = Ref<JoyButton>(controls.fire);
}
}  // namespace fpscontent
