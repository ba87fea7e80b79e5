/*
 * Builds the shooting range as a tree of scene objects and leaves the play to the components it
 * attaches. Layers and weapon assets are set up first, then lights and yard, then the controls,
 * and the body after them, because it takes their joystick and rounds label. The main camera hangs
 * from the body, and the weapon camera, the gun inventory and the undrawn rounds label hang from
 * the main camera, so they follow the view. Touch and keyboard meet at one shared joystick and
 * fire button, and components reach each other through Ref.
 */
#include "content/fps/FirstPersonRange.h"

#include <string>

#include "content/common/Looks.h"
#include "content/common/Music.h"
#include "content/common/Sounds.h"
#include "content/fps/AmmoCounter.h"
#include "content/fps/RangeControls.h"
#include "content/fps/RangeLooks.h"
#include "content/fps/RangeWeapons.h"
#include "fps/CPGuniventory.h"
#include "fps/CPMouseLookScript.h"
#include "fps/JoystickFPS.h"
#include "fps/PlayerMovementScript.h"
#include "fps/TargetDummy.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Layers.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/RenderSettings.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/Label.h"
#include "platform/ui/WorldLabel.h"
#include "player/DesktopControls.h"
#include "player/JoyButton.h"
#include "vocab/GameLayers.h"
#include "vocab/Tags.h"

namespace fpscontent {
namespace {
constexpr float kArenaHalf = 10.0f;  // the yard is 20 x 20 units
constexpr float kWallHeight = 3.0f;
constexpr float kEyeHeight = 0.7f;  // camera above the body's origin (the capsule's centre)
constexpr float kBodyRadius = 0.3f;
constexpr float kBodyHeight = 1.8f;
constexpr float kFov = 60.0f;
// The capsule's lower end is at 0.95 - 1.8 / 2 = 0.05, just clear of the floor instead of
// overlapping it, and the eye starts at 0.95 + 0.7 = 1.65. The dummies stand toward +z, the way
// the unturned body faces.
const glm::vec3 kStart{0.0f, 0.95f, -6.0f};

void configureLayers() {
    Layers::setName(layer::kPlayer, layer::kPlayerName);
    Layers::setName(layer::kWeapon, layer::kWeaponName);
    // A gun is held right against the player's capsule; if the two layers collided, a collider on
    // the gun could push the body about.
    Physics::setLayerCollision(layer::kWeapon, layer::kPlayer, false);
}

// One size feeds both the collider and the look's scale while the object itself stays unscaled, so
// what is seen and what blocks agree. The position is the centre, not the base.
GameObject& solid(Scene& scene, const std::string& name, const char* tag, const glm::vec3& at,
                  const glm::vec3& size, const Material& look) {
    GameObject& o = scene.createObject(name);
    o.setTag(tag);
    o.transform().setPosition(at);
    o.addComponent<BoxCollider>().size = size;
    looks::addPart(o, "Look", looks::unitBox(), look, {0, 0, 0}, size);
    return o;
}

// A low sandbag wall to shoot from behind.
void cover(Scene& scene, const glm::vec3& at, const glm::vec3& size) {
    GameObject& o = scene.createObject("Cover");
    o.setTag(tag::kLevelPart);
    o.transform().setPosition(at);
    o.addComponent<BoxCollider>().size = size;
    buildSandbagLook(o, size);
}

// A target dummy standing at a point of the floor: a capsule collider, and its look on a
// pivot at the foot so a hit tips it over and it rocks back.
void dummy(Scene& scene, int index, const glm::vec3& at) {
    GameObject& d = scene.createObject("Dummy" + std::to_string(index));
    d.setTag(tag::kDummie);
    // The given point is on the floor, but the object's origin is the capsule's middle, half of
    // 1.8 higher: for (3, 0, 6) the root goes to (3, 0.9, 6) and the capsule spans y 0 to 1.8.
    d.transform().setPosition(at + glm::vec3(0, 0.9f, 0));
    auto& capsule = d.addComponent<CapsuleCollider>();
    capsule.radius = 0.35f;
    capsule.height = 1.8f;
    GameObject& pivot = scene.createObject("Pivot", &d.transform());
    // Undoes the root's 0.9 lift to put the pivot back at floor level. Change the capsule's height
    // and both offsets together, or the look turns about a point off the foot.
    pivot.transform().setLocalPosition({0, -0.9f, 0});
    buildDummyLook(d, pivot);
    d.addComponent<TargetDummy>().pivot = Ref<GameObject>(&pivot);
}

// Pieces are placed by their centres: the floor slab, 0.2 thick at y -0.1, has its top at y 0, and
// the walls, centred at 1.5, rise from 0 to 3. Being 0.4 thick and centred on the yard's edge, the
// walls have their inner faces at 9.8.
void buildArena(Scene& scene) {
    solid(scene, "Floor", tag::kLevelPart, {0, -0.1f, 0}, {2 * kArenaHalf, 0.2f, 2 * kArenaHalf},
          sandGround(10.0f));
    Material stone = looks::plain({0.92f, 0.87f, 0.8f, 1});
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
    // Centred at half its height, so it rests on the floor; its top at 1.2 stays below the
    // player's eye.
    cover(scene, {-3.0f, 0.6f, 1.0f}, {2.0f, 1.2f, 0.4f});
    const glm::vec3 dummies[] = {{0, 0, 4}, {3, 0, 6}, {-4, 0, 7}, {5, 0, 2}};
    int i = 0;
    for (const glm::vec3& at : dummies) dummy(scene, i++, at);
}

void buildLights(Scene& scene) {
    RenderSettings& settings = RenderSettings::of(scene);
    settings.ambientColor = {0.18f, 0.18f, 0.22f};
    // A clear day: pale at the horizon, deepening overhead.
    settings.sky.enabled = true;
    settings.sky.horizon = {0.74f, 0.83f, 0.93f};
    settings.sky.zenith = {0.26f, 0.46f, 0.8f};
    GameObject& sun = scene.createObject("Sun");
    sun.transform().setEulerAngles({50, 30, 0});
    auto& light = sun.addComponent<Light>(LightType::Directional);
    light.intensity = 0.9f;
    light.color = {1.0f, 0.95f, 0.85f};
    // The sky's light from the other side, so the walls the sun misses are not black.
    GameObject& fill = scene.createObject("SkyFill");
    fill.transform().setEulerAngles({25, -100, 0});
    auto& skyLight = fill.addComponent<Light>(LightType::Directional);
    skyLight.intensity = 0.35f;
    skyLight.color = {0.75f, 0.85f, 1.0f};
    GameObject& lamp = scene.createObject("YardLamp");
    lamp.transform().setPosition({0, 2.6f, 3});
    auto& point = lamp.addComponent<Light>(LightType::Point);
    // From z = 3 this reaches the player's start, about 9 units away, but not the southern
    // corners, about 16 away.
    point.range = 12.0f;
    point.intensity = 0.8f;
    point.color = {1.0f, 0.85f, 0.6f};
}

// The main camera draws the world; the weapon camera, its child, draws the weapon layer
// alone over it after clearing the depth, so the gun never sinks into a wall.
GameObject& buildCameras(Scene& scene, GameObject& body) {
    GameObject& cam = scene.createObject("Main Camera", &body.transform());
    cam.setTag(tag::kMainCamera);
    cam.transform().setLocalPosition({0, kEyeHeight, 0});
    auto& main = cam.addComponent<Camera>();
    cam.addComponent<AudioListener>();
    main.fieldOfView = kFov;
    main.nearClipPlane = 0.05f;
    main.backgroundColor = {0.45f, 0.6f, 0.8f, 1};
    // Without this the gun would also be drawn in the world pass, where walls can cut into it.
    main.cullingMask = ~Layers::mask(layer::kWeapon);
    GameObject& spawn = scene.createObject("BulletSpawn", &cam.transform());
    spawn.setTag(tag::kBulletSpawn);
    spawn.transform().setLocalPosition({0, 0, 0.2f});
    GameObject& weaponCam = scene.createObject("WeaponCamera", &cam.transform());
    weaponCam.setTag(tag::kSecondCamera);
    auto& second = weaponCam.addComponent<Camera>();
    // Kept equal to the main camera's, so the gun and the world share one perspective.
    second.fieldOfView = kFov;
    // Nearer than the main camera's 0.05, so gun parts close to the eye are not clipped.
    second.nearClipPlane = 0.02f;
    // A higher depth draws later; drawn first, the gun would be lost under the world's picture.
    second.depth = 1.0f;
    second.clearFlags = CameraClear::DepthOnly;
    second.cullingMask = Layers::mask(layer::kWeapon);
    return cam;
}

// The label the gun in hand writes its rounds into; the interface's counter chip shows them
// (AmmoCounter), so the label itself is not drawn.
void buildAmmoLabel(Scene& scene, GameObject& cam, Label& shown) {
    GameObject& hud = scene.createObject("HUD_bullets", &cam.transform());
    auto& label = hud.addComponent<WorldLabel>();
    // Only this component is switched off. The object stays active, because the AmmoCounter on it
    // has to keep running, and the label's text can still be read.
    label.setEnabled(false);
    auto& counter = hud.addComponent<AmmoCounter>();
    counter.source = Ref<WorldLabel>(label);
    counter.value = Ref<Label>(shown);
    // The chip is taken to be the value label's direct parent, so the label must have one; hiding
    // that parent hides the icon with the value.
    counter.chip = Ref<GameObject>(shown.gameObject().transform().parent()->gameObject());
}

GameObject& buildBody(Scene& scene, Joystick& stick, Label& rounds) {
    GameObject& body = scene.createObject("FirstPersonBody");
    body.setTag(tag::kPlayer);
    body.setLayer(layer::kPlayer);
    body.transform().setPosition(kStart);
    auto& rb = body.addComponent<Rigidbody>();
    // Keeps contacts from toppling the capsule, and the cameras with it.
    rb.freezeRotation = true;
    auto& capsule = body.addComponent<CapsuleCollider>();
    capsule.radius = kBodyRadius;
    capsule.height = kBodyHeight;
    GameObject& cam = buildCameras(scene, body);
    buildAmmoLabel(scene, cam, rounds);

    auto& move = body.addComponent<PlayerMovementScript>();
    move._walkSound = Ref<AudioSource>(sounds::addSource(body, "footstep", 0.6f, true));
    move._runSound = Ref<AudioSource>(sounds::addSource(body, "footstep", 0.9f, true));
    move._freakingZombiesSound = Ref<AudioSource>(sounds::addSource(body, "emptyClick", 0.7f));
    auto& look = body.addComponent<CPMouseLookScript>();
    look.mouseSensitvity_aiming = 150.0f;  // half the turn per drag while aiming
    body.addComponent<JoystickFPS>().LeftJoystick = Ref<Joystick>(&stick);

    // A child of the camera rather than of the body, so the holder also follows the view up and
    // down.
    GameObject& holder = scene.createObject("Inventory", &cam.transform());
    holder.transform().setLocalPosition({0, -0.2f, 0.4f});
    auto& inventory = holder.addComponent<CPGuniventory>();
    inventory.gunsIHave = rangeGunNames();
    inventory.beginPosition = {2, 3};
    inventory.size = {9, 12};
    inventory.spacing = 10;
    inventory.weaponChanging = Ref<AudioSource>(sounds::addSource(holder, "weaponChange", 0.8f));
    return body;
}
}  // namespace

void buildFirstPersonRange(Scene& scene) {
    configureLayers();
    // Comes before buildBody, whose inventory is given the guns by name.
    registerWeaponAssets();
    music::addMenuMusic(scene);
    buildLights(scene);
    buildArena(scene);
    RangeControls controls = buildRangeControls(scene);
    buildBody(scene, *controls.joystick, *controls.rounds);
    GameObject& keys = scene.createObject("DesktopControls");
    auto& desktop = keys.addComponent<DesktopControls>();
    // The same joystick that JoystickFPS on the body refers to, so keys and touch share one route
    // to the movement.
    desktop.joystick = Ref<Joystick>(controls.joystick);
    desktop.fireButton = Ref<JoyButton>(controls.fire);
}
}  // namespace fpscontent
