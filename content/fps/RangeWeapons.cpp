/*
 * Turns a table of three rows into carried guns: each row becomes a weapon template and an icon
 * drawn from the same look. A template keeps just a pointer to its row, and buildGun reads that
 * row when it fills a root object with script, hands, sounds, model and muzzle. The bullet, its
 * two effects and the flashes are templates as well, made on first use and then shared by the
 * guns. registerWeaponAssets has to run before a name from rangeGunNames can be looked up.
 */
#include "content/fps/RangeWeapons.h"

#include <iterator>
#include <memory>

#include "content/common/Looks.h"
#include "content/common/Sounds.h"
#include "content/fps/FpsHands.h"
#include "content/fps/GunShapes.h"
#include "fps/CPGunScript.h"
#include "fps/ShotImpact.h"
#include "platform/anim/Animator.h"
#include "platform/core/Assets.h"
#include "platform/core/Layers.h"
#include "platform/core/Scene.h"
#include "platform/core/Template.h"
#include "platform/render/Light.h"
#include "vocab/GameLayers.h"
#include "vocab/Tags.h"
#include "weapons/BulletScript.h"
#include "weapons/DestroyAfterTimeParticle.h"

namespace fpscontent {
namespace {
constexpr int kIconWidth = 128, kIconHeight = 96;

// One gun's tuning.
struct GunTuning {
    const char* name;  // asset path and icon base name; contains "Gun"
    const GunLook& (*look)();
    float roundsPerSecond;
    // loaded equals capacity in each row, so a gun starts with a full load.
    float reserve, loaded, capacity;
    // Drives both the hands' animation and the moment the rounds change, so the two stay in step.
    float reloadSeconds;
    float recoilBack;  // units the gun jumps back per shot
    float recoilKick;  // the sideways and upward recoil amounts (0.02 kicks the view ~2 degrees)
    const char* shotSound;
    glm::vec3 rest;  // the gun's offset from the camera: x to the left, y up, z ahead
    // In the same frame as rest. The pistol goes from x -0.2 to 0, square in front of the camera,
    // while the launcher stops at -0.072, still a little to the right.
    glm::vec3 aim;
};
// Row order is the order rangeGunNames returns, and the icon list is matched to it by index.
const GunTuning kGuns[] = {
    {.name = "PistolGun",
     .look = pistolLook,
     .roundsPerSecond = 4.0f,
     .reserve = 60,
     .loaded = 12,
     .capacity = 12,
     .reloadSeconds = 1.2f,
     .recoilBack = 0.05f,
     .recoilKick = 0.04f,
     .shotSound = "pistolShot",
     .rest = {-0.2f, -0.2f, 0.42f},
     .aim = {0.0f, -0.074f, 0.34f}},
    {.name = "RifleGun",
     .look = rifleLook,
     .roundsPerSecond = 10.0f,
     .reserve = 120,
     .loaded = 30,
     .capacity = 30,
     .reloadSeconds = 1.8f,
     .recoilBack = 0.03f,
     .recoilKick = 0.03f,
     .shotSound = "rifleShot",
     .rest = {-0.2f, -0.2f, 0.36f},
     .aim = {0.0f, -0.088f, 0.22f}},
    {.name = "LauncherGun",
     .look = launcherLook,
     .roundsPerSecond = 1.5f,
     .reserve = 10,
     .loaded = 2,
     .capacity = 2,
     .reloadSeconds = 2.4f,
     .recoilBack = 0.12f,
     .recoilKick = 0.06f,
     .shotSound = "launcherShot",
     .rest = {-0.24f, -0.22f, 0.3f},
     .aim = {-0.072f, -0.108f, 0.22f}},
};

// An effect that removes itself after some seconds. Wall marks and hit effects stay on the
// world's layer (the main camera draws them, walls hide them); flashes on the weapon's.
TemplateRef effect(const std::string& name, int layer, const glm::vec4& colour,
                   const glm::vec3& glow, const glm::vec3& scale, float seconds) {
    // The captures must be copies: the builder outlives this call, and the colours and scale
    // passed in are often temporaries.
    return makeTemplate({name, tag::kUntagged, layer, glm::vec3(1.0f), [=](GameObject& o) {
                             o.addComponent<DestroyAfterTimeParticle>().timeToDestroy = seconds;
                             looks::addPart(o, "Look", looks::unitBox(),
                                            looks::glowing(colour, glow), {0, 0, 0}, scale);
                         }});
}

// Built apart from effect() because it needs a ShotImpact and a sphere instead of a box.
TemplateRef hitEffect() {
    return makeTemplate(
        {"Blood", tag::kUntagged, Layers::kDefault, glm::vec3(1.0f), [](GameObject& o) {
             o.addComponent<DestroyAfterTimeParticle>().timeToDestroy = 0.5f;
             o.addComponent<ShotImpact>();
             looks::addPart(o, "Look", looks::unitSphere(),
                            looks::glowing({0.8f, 0.1f, 0.05f, 1}, {0.6f, 0.05f, 0.0f}), {0, 0, 0},
                            glm::vec3(0.12f));
         }});
}

TemplateRef bulletTemplate() {
    // Both effects are statics, so the bullet's builder can use them without capturing them, and
    // they still exist whenever it runs.
    static const TemplateRef wallMark =
        effect("WallMark", Layers::kDefault, {0.05f, 0.05f, 0.05f, 1}, {0, 0, 0},
               {0.06f, 0.06f, 0.01f}, 6.0f);
    static const TemplateRef blood = hitEffect();
    static const TemplateRef bullet =
        makeTemplate({"Bullet", tag::kUntagged, layer::kWeapon, glm::vec3(1.0f), [](GameObject& o) {
                          auto& b = o.addComponent<BulletScript>();
                          b.decalHitWall = wallMark;
                          b.bloodEffect = blood;
                          b.floatInfrontOfWall = 0.02f;
                          // One bit per layer, joined into a mask. The weapon layer holds the gun,
                          // its flashes and the bullet itself.
                          b.ignoreLayer =
                              Layers::mask(layer::kPlayer) | Layers::mask(layer::kWeapon);
                      }});
    return bullet;
}

// Five flashes: a white-hot core, four flame petals turned a little differently each time,
// and a short warm light on the gun, the hands and the walls near by.
std::vector<TemplateRef> flashes() {
    static const std::vector<TemplateRef> all = [] {
        std::vector<TemplateRef> v;
        for (int i = 0; i < 5; ++i) {
            const float s = 1.0f + 0.12f * static_cast<float>(i);
            // Four petals 45 degrees apart look the same after a 45 degree turn, so the steps of
            // 18 give 0, 18, 36, 9 and 27 in effect: five different stars. Size grows too, from
            // 1.0 to 1.48.
            const float turn = 18.0f * static_cast<float>(i);
            v.push_back(makeTemplate(
                {"MuzzleFlash" + std::to_string(i), tag::kUntagged, layer::kWeapon, glm::vec3(1.0f),
                 [s, turn](GameObject& o) {
                     o.addComponent<DestroyAfterTimeParticle>().timeToDestroy = 0.05f;
                     const Material core = looks::glowing({1, 0.95f, 0.8f, 1}, {1, 0.9f, 0.6f});
                     const Material flame =
                         looks::glowing({1, 0.7f, 0.25f, 0.8f}, {1.0f, 0.55f, 0.15f});
                     looks::addPart(o, "Core", looks::unitSphere(), core, {0, 0, 0.02f * s},
                                    glm::vec3(0.045f * s, 0.045f * s, 0.06f * s));
                     for (int k = 0; k < 4; ++k) {
                         // Each petal is a thin box centred on the barrel's axis, so it sticks out
                         // on both sides and four of them make eight points. Its length of 0.1 * s
                         // is centred at 0.05 * s, so it starts at the flash's origin and reaches
                         // forward, not back into the barrel.
                         looks::addPart(o, "Petal" + std::to_string(k), looks::unitBox(), flame,
                                        {0, 0, 0.05f * s}, {0.012f, 0.05f * s, 0.1f * s},
                                        {0, 0, turn + 45.0f * static_cast<float>(k)});
                     }
                     auto& light = o.addComponent<Light>(LightType::Point);
                     light.color = {1.0f, 0.75f, 0.4f};
                     light.intensity = 2.5f;
                     light.range = 4.0f;
                 }}));
        }
        return v;
    }();
    return all;
}

std::shared_ptr<Image> crosshairTexture() {
    static const auto white = [] {
        auto image = std::make_shared<Image>(4, 4);
        // Fills alpha along with the colours, so the image is solid white. Both crosshair bars
        // share it.
        for (auto& byte : image->rgba) byte = 255;
        return image;
    }();
    return white;
}

// Runs for each gun made from a template, so whatever it adds belongs to that one gun; the bullet,
// flashes and crosshair image are shared.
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
    gun.restPlacePosition = t.rest;
    gun.aimPlacePosition = t.aim;
    // The jump back is the same in both sets of fields, but the sideways and upward kick is halved
    // in the set without _non: 0.04 against 0.02 for the pistol.
    gun.recoilAmount_z_non = gun.recoilAmount_z_ = t.recoilBack;
    gun.recoilAmount_x_non = gun.recoilAmount_y_non = t.recoilKick;
    gun.recoilAmount_x_ = gun.recoilAmount_y_ = t.recoilKick * 0.5f;
    gun.recoilOverTime_z = gun.recoilOverTime_x = gun.recoilOverTime_y = 0.08f;
    gun.bullet = bulletTemplate();
    gun.muzzelFlash = flashes();
    gun.shoot_sound_source = Ref<AudioSource>(sounds::addSource(root, t.shotSound, 0.8f));
    gun.reloadSound_source = Ref<AudioSource>(sounds::addSource(root, "reload", 0.8f));
    gun.horizontal_crosshair = gun.vertical_crosshair = crosshairTexture();
    gun.size_crosshair_vertical = {0.25f, 1.6f};
    gun.size_crosshair_horizontal = {0.9f, 0.45f};
    // The offsets follow from the sizes above and must change with them. The upright bars sit at
    // minus half their width (0.25 / 2 = 0.125), the top one a full height of 1.6 up so that it
    // ends at the centre where the bottom one begins. The flat bars do the same sideways with 0.9
    // and 0.45 / 2 = 0.225.
    gun.top_pos_crosshair = {-0.125f, -1.6f};
    gun.bottom_pos_crosshair = {-0.125f, 0.0f};
    gun.left_pos_crosshair = {-0.9f, -0.225f};
    gun.right_pos_crosshair = {0.0f, -0.225f};
    gun.crosshairSpreadScale = 0.25f;
    const GunLook& look = t.look();
    buildGunModel(root, look);
    // A child of the root, placed by the look that shaped the model, so it stays at the barrel's
    // end however the gun moves.
    GameObject& muzzle = scene.createObject("Muzzle", &root.transform());
    muzzle.transform().setLocalPosition(look.muzzle);
    gun.muzzelSpawn = Ref<GameObject>(&muzzle);
    // Given to no field of the gun here, unlike the two sources above.
    GameObject& marker = scene.createObject("hitMarkerSound", &root.transform());
    sounds::addSource(marker, "buttonClick", 0.6f);
}
}  // namespace

std::vector<std::string> rangeGunNames() {
    std::vector<std::string> names;
    for (const GunTuning& g : kGuns) names.push_back(g.name);
    return names;
}

void registerWeaponAssets() {
    // The icons are drawn once; registering them again is cheap.
    static const std::vector<std::shared_ptr<const Image>> icons = [] {
        std::vector<std::shared_ptr<const Image>> v;
        for (const GunTuning& g : kGuns) v.push_back(gunIcon(g.look(), kIconWidth, kIconHeight));
        return v;
    }();
    for (size_t i = 0; i < std::size(kGuns); ++i) {
        // Points into the file's constant table, so the copy of the pointer kept by the builder
        // stays good after this loop ends.
        const GunTuning* tuning = &kGuns[i];
        Assets::registerTemplate(
            tuning->name,
            makeTemplate({tuning->name, tag::kUntagged, layer::kWeapon, glm::vec3(1.0f),
                          [tuning](GameObject& root) { buildGun(root, *tuning); }}));
        // For the first row this gives "Weap_Icons/PistolGun_img". The template name is part of
        // the path, so renaming a gun moves its icon as well.
        Assets::registerImage(std::string("Weap_Icons/") + tuning->name + "_img", icons[i]);
    }
}
}  // namespace fpscontent
