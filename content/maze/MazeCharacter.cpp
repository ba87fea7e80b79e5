#include "content/maze/MazeCharacter.h"

#include "content/common/Sounds.h"
#include "content/maze/HeroFigure.h"
#include "content/maze/MazeNight.h"
#include "content/maze/MazePieces.h"
#include "level/OverviewFraming.h"
#include "level/PreviewView.h"
#include "level/Torch.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Layers.h"
#include "platform/core/Scene.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/ui/Joystick.h"
#include "player/CameraClearance.h"
#include "player/CameraFollowRotate.h"
#include "player/Daylight.h"
#include "player/EmptyComponents.h"
#include "player/Footsteps.h"
#include "player/SimpleCharacterControl.h"
#include "player/Third3dcontrol.h"
#include "vocab/GameLayers.h"
#include "vocab/Tags.h"
#include "weapons/AimAssist.h"

namespace mazecontent {
namespace {
// Tuning of the character and its lights.
constexpr float kBodyRadius = 0.3f;
constexpr float kBodyHeight = 1.6f;
// The camera follows a point ahead of the character's head, from behind and above it, so
// the corridor ahead fills the view, the reticle sits over it and the hero stands in the
// lower part of the picture, clear of the middle.
// The shot ray runs along the camera's forward, so a flat view lets it reach monsters a few
// cells down the corridor before it meets the floor.
const glm::vec3 kCameraPivot{0.0f, 1.45f, 3.0f};    // in the character's axes
const glm::vec3 kCameraOffset{0.0f, 1.05f, -5.3f};  // from the pivot, in its axes
constexpr float kCameraFov = 62.0f;
// Where the camera's clearance sweep starts: in the top of the head, which never touches a
// wall (the body keeps 0.3 from it), high enough that a camera risen over a wall behind
// clears it.
const glm::vec3 kCameraAnchor{0.0f, 1.55f, 0.0f};
constexpr float kFlashlightRange = 14.0f;
constexpr float kFlashlightAngle = 48.0f;
constexpr float kFlashlightIntensity = 2.2f;
constexpr float kTorchRange = 5.0f;
constexpr float kTorchIntensity = 0.75f;
// The shot's help: a monster in the band ahead of the character, out to this far, draws it
// (the camera's ray misses slimes at the feet and bats close by).
constexpr float kAimReach = 10.0f;
constexpr float kAimMargin = 0.3f;

std::shared_ptr<const AnimatorController> characterController() {
    static const auto c = [] {
        auto ctl = std::make_shared<AnimatorController>();
        ctl->addBool("Grounded");
        auto& base = ctl->addLayer("Base");
        base.addState("Airborne");
        base.addState("Grounded");
        base.setDefaultState("Airborne");
        base.addTransition("Airborne", "Grounded").when("Grounded", Condition::If);
        base.addTransition("Grounded", "Airborne").when("Grounded", Condition::IfNot);
        return std::shared_ptr<const AnimatorController>(ctl);
    }();
    return c;
}

void addLights(Scene& scene, GameObject& character) {
    GameObject& flashlight = scene.createObject("Flashlight", &character.transform());
    flashlight.setTag(tag::kDenpin);
    flashlight.transform().setLocalPosition({0.15f, 1.3f, 0.25f});
    flashlight.transform().setLocalEulerAngles({8, 0, 0});
    auto& spot = flashlight.addComponent<Light>(LightType::Spot);
    spot.range = kFlashlightRange;
    spot.spotAngle = kFlashlightAngle;
    spot.intensity = kFlashlightIntensity;
    spot.color = {1.0f, 0.96f, 0.85f};
    spot.castsShadow = true;

    GameObject& torch = scene.createObject("TorchLight", &character.transform());
    torch.transform().setLocalPosition({0.0f, 1.9f, 0.1f});
    auto& point = torch.addComponent<Light>(LightType::Point);
    point.range = kTorchRange;
    point.intensity = kTorchIntensity;
    point.color = {1.0f, 0.7f, 0.45f};
    character.addComponent<Torch>().obj = Ref<GameObject>(torch);
}
}  // namespace

GameObject& buildCharacter(Scene& scene, Joystick& joystick) {
    GameObject& character = scene.createObject("Character");
    character.setTag(tag::kPlayer);
    character.setLayer(layer::kPlayer);
    character.transform().setPosition({0.0f, 0.05f, 0.0f});
    character.transform().setEulerAngles({0, 90, 0});  // toward +x, into the maze
    auto& capsule = character.addComponent<CapsuleCollider>();
    capsule.radius = kBodyRadius;
    capsule.height = kBodyHeight;
    capsule.center = {0, kBodyHeight * 0.5f, 0};
    auto& body = character.addComponent<Rigidbody>();
    body.mass = 70.0f;
    body.freezeRotation = true;
    auto& animator = character.addComponent<Animator>(characterController());
    auto& control = character.addComponent<SimpleCharacterControl>();
    control.m_controlMode = ControlMode::Tank;
    control.m_animator = Ref<Animator>(animator);
    auto& feed = character.addComponent<Third3dcontrol>();
    feed.LeftJoystick = Ref<Joystick>(joystick);
    feed.music = Ref<AudioSource>(sounds::addSource(character, "arrivalChime", 0.8f));
    character.addComponent<PlayerControl>();
    auto& aim = character.addComponent<AimAssist>();
    aim.reach = kAimReach;
    aim.margin = kAimMargin;
    character.addComponent<Footsteps>().step =
        Ref<AudioSource>(sounds::addSource(character, "footstep", 0.35f));
    addHeroFigure(character);
    addLights(scene, character);
    return character;
}

GameObject& buildFollowCamera(Scene& scene, GameObject& character) {
    GameObject& cam = scene.createObject("FollowCamera");
    cam.setTag(tag::kMainCamera);
    auto& camera = cam.addComponent<Camera>();
    cam.addComponent<AudioListener>();
    camera.fieldOfView = kCameraFov;
    camera.nearClipPlane = 0.1f;
    camera.farClipPlane = 120.0f;
    camera.backgroundColor = {0.01f, 0.01f, 0.02f, 1.0f};
    GameObject& pivot = scene.createObject("CameraPivot", &character.transform());
    pivot.transform().setLocalPosition(kCameraPivot);
    auto& follow = cam.addComponent<CameraFollowRotate>();
    follow.target = Ref<GameObject>(pivot);
    follow.offsetPosition = kCameraOffset;
    GameObject& anchor = scene.createObject("CameraAnchor", &character.transform());
    anchor.transform().setLocalPosition(kCameraAnchor);
    auto& clearance = cam.addComponent<CameraClearance>();  // after the follow: it corrects it
    clearance.anchor = Ref<GameObject>(anchor);
    clearance.hideWhenClose = Ref<GameObject>(character);
    clearance.blockingLayers = Layers::mask(layer::kNavigable) | Layers::mask(layer::kWalls) |
                               Layers::mask(layer::kMonsters);
    clearance.bigLayers = Layers::mask(layer::kMonsters);   // the bosses stand above the rest
    clearance.nearLayers = Layers::mask(layer::kMonsters);  // a bat at the hero's head
    return cam;
}

GameObject& buildOverviewCamera(Scene& scene) {
    GameObject& cam = scene.createObject("OverviewCamera");
    auto& camera = cam.addComponent<Camera>();
    camera.depth = 1.0f;  // over the follow camera, full screen, while it draws
    camera.fieldOfView = 60.0f;
    camera.farClipPlane = 300.0f;
    camera.backgroundColor = {0.1f, 0.14f, 0.27f, 1.0f};
    cam.addComponent<minimapCamera>();
    cam.addComponent<PreviewView>();
    cam.addComponent<OverviewFraming>().wallHeight = kWallHeight;
    return cam;
}

GameObject& buildDaylight(Scene& scene) {
    GameObject& sun = scene.createObject("Daylight");
    sun.transform().setEulerAngles({55, 30, 0});
    auto& light = sun.addComponent<Light>(LightType::Directional);
    light.color = {1.0f, 0.96f, 0.88f};
    light.intensity = 1.0f;
    auto& day = sun.addComponent<Daylight>();
    day.nightAmbient = mazenight::kAmbient;
    day.nightFogEnd = mazenight::kFogEnd;
    day.nightSky = true;
    return sun;
}
}  // namespace mazecontent
