/*
 * Builds the hero from primitive parts and hands its moving limbs to a HeroPose. addHeroFigure
 * makes the figure joint and the pose first, since the legs and arms are hung on the one and
 * entered in the other. The torso, head and what they wear are fixed to the figure and have no
 * limb of their own.
 */
#include "content/maze/HeroFigure.h"

#include "content/common/Looks.h"
#include "platform/core/GameObject.h"
#include "player/HeroPose.h"

namespace mazecontent {
namespace {
// The hero stands 1.6 high on its origin, facing +Z; the gun is held at the right hand.
const glm::vec4 kSuit{0.2f, 0.45f, 0.85f, 1.0f};
const glm::vec4 kTrousers{0.16f, 0.2f, 0.3f, 1.0f};
const glm::vec4 kBoots{0.12f, 0.1f, 0.09f, 1.0f};
const glm::vec4 kSkin{0.95f, 0.78f, 0.62f, 1.0f};
const glm::vec4 kHelmet{0.95f, 0.62f, 0.12f, 1.0f};
const glm::vec4 kPack{0.32f, 0.26f, 0.2f, 1.0f};
const glm::vec3 kStripGlow{0.2f, 0.9f, 1.2f};  // the pack's light strip, seen from behind
const glm::vec3 kVisorGlow{0.5f, 0.5f, 0.1f};
constexpr float kLegSwing = 28.0f;  // degrees each way at a full stride
constexpr float kArmSwing = 24.0f;
constexpr float kGunArmPitch = -48.0f;  // the right arm reaches forward and down to the gun

void addLegs(GameObject& figure, HeroPose& pose) {
    for (float side : {-1.0f, 1.0f}) {
        // The joint is at the top of the leg, so a swing turns the leg about the hip. Part offsets
        // count down from it: the boot's sole is at 0.74 - 0.69 - 0.05 = 0, on the ground.
        GameObject& hip = looks::addJoint(figure, "Hip", {side * 0.11f, 0.74f, 0.0f});
        looks::addPart(hip, "Leg", looks::unitBox(), looks::plain(kTrousers), {0, -0.35f, 0},
                       {0.15f, 0.7f, 0.17f});
        looks::addPart(hip, "Boot", looks::unitBox(), looks::plain(kBoots), {0, -0.69f, 0.04f},
                       {0.17f, 0.1f, 0.27f});
        LimbRig::Limb& leg = pose.limbs.add(hip);
        leg.swing = {kLegSwing, 0, 0};
        // Half a cycle between the legs makes one go forward as the other goes back.
        leg.phase = side < 0.0f ? 0.0f : 0.5f;
    }
}

void addArms(GameObject& figure, HeroPose& pose) {
    Material suit = looks::plain(kSuit);
    Material skin = looks::plain(kSkin);
    for (float side : {-1.0f, 1.0f}) {
        GameObject& shoulder = looks::addJoint(figure, "Shoulder", {side * 0.27f, 1.24f, 0.0f});
        looks::addPart(shoulder, "Arm", looks::unitCapsule(), suit, {0, -0.2f, 0},
                       {0.12f, 0.22f, 0.12f});
        looks::addPart(shoulder, "Hand", looks::unitSphere(), skin, {0, -0.43f, 0},
                       glm::vec3(0.11f));
        if (side > 0.0f) {
            // The pitch is the resting pose and the swing just 3 degrees, so the hand stays near
            // the gun. Turned by 48 degrees, the hand 0.43 below the shoulder ends up about 0.29
            // below and 0.32 ahead of it.
            pose.limbs.add(shoulder, {kGunArmPitch, 0, 0}).swing = {3, 0, 0};
        } else {
            // The free arm swings against the leg on its side.
            LimbRig::Limb& arm = pose.limbs.add(shoulder, {0, 0, -6});
            arm.swing = {-kArmSwing, 0, 0};
        }
    }
}

void addTorsoAndHead(GameObject& figure) {
    Material suit = looks::plain(kSuit);
    looks::addPart(figure, "Torso", looks::unitCapsule(), suit, {0, 1.02f, 0}, {0.46f, 0.3f, 0.3f});
    looks::addPart(figure, "Belt", looks::unitBox(), looks::plain(kBoots), {0, 0.76f, 0},
                   {0.4f, 0.07f, 0.27f});
    looks::addPart(figure, "Pack", looks::unitBox(), looks::plain(kPack), {0, 1.06f, -0.21f},
                   {0.32f, 0.4f, 0.15f});
    // The pack's back face is at -0.21 - 0.075 = -0.285 and the strip reaches -0.30, so it stands
    // out by 0.015 and isn't buried in the pack.
    looks::addPart(figure, "Strip", looks::unitBox(), looks::glowing(kSuit, kStripGlow),
                   {0, 1.16f, -0.29f}, {0.24f, 0.045f, 0.02f});
    looks::addPart(figure, "Head", looks::unitSphere(), looks::plain(kSkin), {0, 1.43f, 0.02f},
                   glm::vec3(0.29f));
    looks::addPart(figure, "Helmet", looks::unitSphere(), looks::plain(kHelmet), {0, 1.49f, -0.01f},
                   {0.33f, 0.24f, 0.35f});
    looks::addPart(figure, "Visor", looks::unitBox(),
                   looks::glowing({0.9f, 0.9f, 0.3f, 1.0f}, kVisorGlow), {0, 1.43f, 0.14f},
                   {0.22f, 0.06f, 0.05f});
}
}  // namespace

void addHeroFigure(GameObject& character) {
    // One joint carries the whole body, so the figure can be moved or tilted without moving the
    // character object.
    GameObject& figure = looks::addJoint(character, "Figure", {0, 0, 0});
    auto& pose = character.addComponent<HeroPose>();
    pose.figure = Ref<GameObject>(figure);
    addLegs(figure, pose);
    addArms(figure, pose);
    addTorsoAndHead(figure);
}
}  // namespace mazecontent
