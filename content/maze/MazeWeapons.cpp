/*
 * Puts the guns in the character's hand and builds the play screen, heart offers and shop that go
 * with them. buildWeapons finds the camera and character by tag, then buildGuns creates the weapon
 * objects and returns their selector, which goes on to the info panel; the finished shop panel is
 * stored in Maze. The flash, explosion and spark are templates made on first use and kept in
 * function statics, so later builds of the level reuse them.
 */
#include "content/maze/MazeWeapons.h"

#include <string>

#include "content/common/Looks.h"
#include "content/common/Sounds.h"
#include "content/common/UiKit.h"
#include "content/maze/MazeInfoPanel.h"
#include "content/maze/MazeShop.h"
#include "level/Maze.h"
#include "level/Torch.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "vocab/Tags.h"
#include "weapons/AKgun.h"
#include "weapons/BeamLine.h"
#include "weapons/DestroyAfterTimeParticle.h"
#include "weapons/LazeGun.h"
#include "weapons/RocketGun.h"
#include "weapons/ShootingRaycats.h"
#include "weapons/SwitchGun.h"

namespace mazecontent {
namespace {
// Tuning of the guns.
constexpr float kPistolRoundsPerSecond = 3.0f;    // at most three pistol shots a second
constexpr float kLauncherRoundsPerSecond = 0.8f;  // a rocket every 1.25 s at most
constexpr float kBlastRadius = 3.5f;              // a little more than a cell (2.5)
constexpr float kFlashSeconds = 0.06f;
constexpr float kExplosionSeconds = 0.6f;
constexpr float kLaserSparkSeconds = 0.05f;
constexpr float kBeamWidth = 0.05f;
// Where the guns sit on the character: at the right hand, pointing forward.
const glm::vec3 kHand{0.28f, 0.95f, 0.3f};

const glm::vec4 kReticle{1.0f, 1.0f, 1.0f, 0.85f};

// Describes a glowing sphere that lives for the given number of seconds. The builder can run long
// after this call, so it captures its values by copy; sound is copied as a pointer only, so pass a
// literal or other text that lives as long as the template.
TemplateRef effectTemplate(const std::string& name, float seconds, const Material& look,
                           glm::vec3 scale, const char* sound = nullptr) {
    return makeTemplate(
        {name, tag::kUntagged, 0, glm::vec3(1.0f), [=](GameObject& root) {
             root.addComponent<DestroyAfterTimeParticle>().timeToDestroy = seconds;
             looks::addPart(root, "Glow", looks::unitSphere(), look, {0, 0, 0}, scale);
             // Detached: the sound plays to its end although the effect goes sooner.
             if (sound) sounds::addPlacedSource(root, sound, 1.0f).oneShotOnAwake = true;
         }});
}

// Five flashes of the muzzle: differently shaped and tinted stars of light. Their light is
// the gun's short flash (see feedback::muzzleFlash), as the blast's is its shockwave's.
std::vector<TemplateRef> muzzleFlashes() {
    // Built on the first call and kept, so the pistol and the rifle draw on the same five
    // templates.
    static const std::vector<TemplateRef> flashes = [] {
        const glm::vec3 shapes[] = {{0.18f, 0.06f, 0.3f},
                                    {0.22f, 0.22f, 0.12f},
                                    {0.08f, 0.24f, 0.28f},
                                    {0.26f, 0.1f, 0.2f},
                                    {0.16f, 0.16f, 0.36f}};
        const glm::vec3 tints[] = {{2.4f, 1.6f, 0.4f},
                                   {2.6f, 1.3f, 0.3f},
                                   {2.2f, 1.9f, 0.6f},
                                   {2.5f, 1.1f, 0.2f},
                                   {2.3f, 1.7f, 0.5f}};
        std::vector<TemplateRef> out;
        // The count must match both arrays: shape i goes with tint i, and the names run from
        // MuzzleFlash1 to MuzzleFlash5.
        for (int i = 0; i < 5; ++i) {
            out.push_back(effectTemplate("MuzzleFlash" + std::to_string(i + 1), kFlashSeconds,
                                         looks::glowing({1, 0.8f, 0.3f, 1}, tints[i]), shapes[i]));
        }
        return out;
    }();
    return flashes;
}

TemplateRef explosion() {
    static const TemplateRef t = effectTemplate(
        "Explosion", kExplosionSeconds, looks::glowing({1, 0.5f, 0.1f, 1}, {3.0f, 1.2f, 0.2f}),
        glm::vec3(2.2f), "explosion");
    return t;
}

TemplateRef laserSpark() {
    static const TemplateRef t =
        effectTemplate("LaserSpark", kLaserSparkSeconds,
                       looks::glowing({0.4f, 1, 1, 1}, {0.6f, 2.6f, 2.8f}), glm::vec3(0.16f));
    return t;
}

struct GunParts {
    GameObject* object;
    GameObject* muzzle;
};

// A weapon object under the selector with a small model and a muzzle at its tip.
GunParts weaponObject(Scene& scene, GameObject& selector, const char* name, glm::vec3 size,
                      glm::vec4 colour) {
    GameObject& gun = scene.createObject(name, &selector.transform());
    looks::addPart(gun, "Model", looks::unitBox(), looks::plain(colour), {0, 0, size.z * 0.5f},
                   size);
    // The model is centred half its depth ahead, so its back face is at the gun's origin; the
    // muzzle lies 0.05 beyond the front face, at 0.31 for the pistol's depth of 0.26.
    GameObject& muzzle = scene.createObject("Muzzle", &gun.transform());
    muzzle.transform().setLocalPosition({0, 0, size.z + 0.05f});
    return {&gun, &muzzle};
}

// A template because the guns need to share only these four field names, not a base class. Both
// sound sources are added to the gun's own object.
template <class Gun>
void giveCommon(Gun& gun, GameObject& camera, const GunParts& parts, const char* shotSound) {
    gun.fpsCam = Ref<GameObject>(camera);
    gun.muzzelSpawn = Ref<GameObject>(parts.muzzle);
    gun.shootsound = Ref<AudioSource>(sounds::addSource(*parts.object, shotSound, 0.8f));
    gun.hetdansound = Ref<AudioSource>(sounds::addSource(*parts.object, "emptyClick", 0.9f));
}

// The guns become children of one selector object, which hangs on the character at kHand, so they
// move with the player. Nothing here passes the guns to the selector, so check SwitchGun before
// changing their names or the order pistol, rifle, launcher, laser.
SwitchGun& buildGuns(Scene& scene, GameObject& camera, GameObject& character) {
    GameObject& selectorObject = scene.createObject("Weapons", &character.transform());
    selectorObject.transform().setLocalPosition(kHand);
    SwitchGun& selector = selectorObject.addComponent<SwitchGun>();

    GunParts pistol = weaponObject(scene, selectorObject, "Pistol", {0.08f, 0.12f, 0.26f},
                                   {0.3f, 0.3f, 0.32f, 1});
    auto& sl = pistol.object->addComponent<ShootingRaycats>();
    giveCommon(sl, camera, pistol, "pistolShot");
    // Only the pistol and the launcher set a rate here; the rifle and the laser keep what their
    // classes start with.
    sl.roundsPerSecond = kPistolRoundsPerSecond;
    sl.muzzelFlash = muzzleFlashes();

    GunParts rifle = weaponObject(scene, selectorObject, "Rifle", {0.08f, 0.14f, 0.6f},
                                  {0.35f, 0.25f, 0.15f, 1});
    auto& ak = rifle.object->addComponent<AKgun>();
    giveCommon(ak, camera, rifle, "rifleShot");
    ak.muzzelFlash = muzzleFlashes();

    GunParts launcher = weaponObject(scene, selectorObject, "Launcher", {0.16f, 0.16f, 0.7f},
                                     {0.2f, 0.35f, 0.2f, 1});
    auto& rocket = launcher.object->addComponent<RocketGun>();
    giveCommon(rocket, camera, launcher, "launcherShot");
    rocket.roundsPerSecond = kLauncherRoundsPerSecond;
    rocket.explosionRadius = kBlastRadius;
    rocket.hieuung = explosion();

    GunParts laser =
        weaponObject(scene, selectorObject, "Laser", {0.1f, 0.12f, 0.45f}, {0.75f, 0.8f, 0.9f, 1});
    auto& lz = laser.object->addComponent<LazeGun>();
    giveCommon(lz, camera, laser, "laserHum");
    lz.lasereff2 = laserSpark();
    // Created at the top of the scene, not under the laser, so the beam does not inherit the gun's
    // position or rotation.
    GameObject& beamObject = scene.createObject("LaserBeam");
    beamObject.addComponent<MeshRenderer>(looks::unitBox(),
                                          looks::glowing({0.3f, 1, 1, 1}, {0.4f, 2.2f, 2.6f}));
    auto& beam = beamObject.addComponent<BeamLine>();
    beam.width = kBeamWidth;
    lz.lr = Ref<BeamLine>(beam);
    return selector;
}

// Draws a cross with a dot: each arm is 10 long and centred 14 out, so it spans 9 to 19 from the
// middle and leaves a gap of 7 around the dot, whose edge lies at 2.
void reticle(GameObject& root) {
    GameObject& centre = uikit::box(root, "Reticle", uikit::kCentre, {0, 0}, {40, 40});
    const struct {
        glm::vec2 position, size;
    } bars[] = {{{-14, 0}, {10, 3}},
                {{14, 0}, {10, 3}},
                {{0, -14}, {3, 10}},
                {{0, 14}, {3, 10}},
                {{0, 0}, {4, 4}}};
    int i = 0;
    for (const auto& b : bars) {
        GameObject& bar =
            uikit::box(centre, "Bar" + std::to_string(i++), uikit::kCentre, b.position, b.size);
        bar.addComponent<UiImage>().color = kReticle;
    }
    // Like the torch, the reticle belongs to play: hidden over the preview's overview.
    root.addComponent<Torch>().obj = Ref<GameObject>(centre);
}
}  // namespace

// Needs the objects tagged as main camera and player to be in the scene already. If either is
// missing it logs and returns before creating anything, so there are no guns, reticle, info panel,
// offers or shop, and maze.shopPanel is left as it was.
void buildWeapons(Scene& scene, Maze& maze) {
    GameObject* camera = scene.findWithTag(tag::kMainCamera);
    GameObject* character = scene.findWithTag(tag::kPlayer);
    if (!camera || !character) {
        Log::error("weapons",
                   "the maze level needs its character and follow camera before its guns");
        return;
    }
    SwitchGun& selector = buildGuns(scene, *camera, *character);
    GameObject& hudRoot = uikit::canvas(scene, "PlayCanvas", -1);
    reticle(hudRoot);
    buildInfoPanel(hudRoot, maze, selector);
    buildHeartOffers(uikit::canvas(scene, "OfferCanvas", 1), maze);
    maze.shopPanel = Ref<GameObject>(buildShop(uikit::canvas(scene, "ShopCanvas", 2)));
}
}  // namespace mazecontent
