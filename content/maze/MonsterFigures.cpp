#include "content/maze/MonsterFigures.h"

#include "content/common/Looks.h"
#include "enemies/MonsterPose.h"
#include "platform/core/GameObject.h"

namespace mazecontent {
namespace {
// Every figure faces +Z with its feet (or its lowest point) at the body's origin. Limbs hang
// from their joints along -Y, so a joint's pitch of -90 points a limb straight ahead and
// -180 straight up. Each kind glows a little in its own colour, so it reads in the dark.
using looks::addJoint;
using looks::addPart;

const MonsterShape kShapes[] = {
    // radius height hover scale
    {0.35f, 1.75f, 0.0f, 1.0f},  // zombie
    {0.42f, 0.85f, 0.0f, 1.0f},  // slime
    {0.35f, 1.6f, 0.35f, 1.0f},  // ghost
    {0.3f, 0.6f, 1.1f, 1.0f},    // bat
    {0.62f, 2.35f, 0.0f, 1.0f},  // boss
};

// How each kind moves: MonsterPose's settings, in the order of the kinds.
struct Motion {
    float bob, idleRate, idleStride;                    // standing
    float runBounce, runRate, squash, lean;             // chasing
    float windupLean, windupRise, windupCrouch, lunge;  // striking
};
const Motion kMotions[] = {
    // bob  idle  stride bounce run  squash lean  wLean rise crouch lunge
    {0.03f, 0.6f, 0.0f, 0.06f, 1.3f, 0.05f, 10.0f, 12.0f, 0.0f, 0.0f, 0.3f},    // a shamble
    {0.03f, 0.6f, 0.0f, 0.25f, 1.25f, 0.35f, 0.0f, 0.0f, 0.0f, 0.45f, 0.45f},   // hops; gathers
    {0.12f, 0.7f, 0.6f, 0.06f, 1.6f, 0.06f, 14.0f, 16.0f, 0.25f, 0.0f, 0.45f},  // tails wave
    {0.1f, 4.0f, 1.0f, 0.08f, 6.0f, 0.08f, 18.0f, 22.0f, 0.3f, 0.0f, 0.5f},     // wings beat
    {0.03f, 0.6f, 0.0f, 0.07f, 0.9f, 0.06f, 8.0f, 14.0f, 0.0f, 0.0f, 0.3f},     // heavy steps
};

void applyMotion(const Motion& m, MonsterPose& pose) {
    pose.bobHeight = m.bob;
    pose.idleRate = m.idleRate;
    pose.idleStride = m.idleStride;
    pose.runBounce = m.runBounce;
    pose.runRate = m.runRate;
    pose.squash = m.squash;
    pose.lean = m.lean;
    pose.windupLean = m.windupLean;
    pose.windupRise = m.windupRise;
    pose.windupCrouch = m.windupCrouch;
    pose.lunge = m.lunge;
}

Material eyesOf(glm::vec3 glow) {
    return looks::glowing({0.1f, 0.05f, 0.02f, 1}, glow);
}

// Two legs from hips at height, swinging in turn.
void legs(GameObject& body, MonsterPose& pose, const Material& look, const Material& feet,
          float height, float apart, glm::vec3 legSize, float swing) {
    for (float side : {-1.0f, 1.0f}) {
        GameObject& hip = addJoint(body, "Hip", {side * apart, height, 0});
        addPart(hip, "Leg", looks::unitBox(), look, {0, -height * 0.5f, 0}, legSize);
        addPart(hip, "Foot", looks::unitBox(), feet, {0, -height + 0.05f, 0.06f},
                {legSize.x * 1.1f, 0.1f, legSize.z * 1.5f});
        LimbRig::Limb& leg = pose.limbs.add(hip);
        leg.swing = {swing, 0, 0};
        leg.phase = side < 0.0f ? 0.0f : 0.5f;
    }
}

void zombie(GameObject& body, MonsterPose& pose) {
    Material skin = looks::glowing({0.42f, 0.62f, 0.32f, 1}, {0.05f, 0.09f, 0.03f});
    Material rags = looks::plain({0.36f, 0.3f, 0.24f, 1});
    Material dark = looks::plain({0.12f, 0.1f, 0.09f, 1});
    legs(body, pose, looks::plain({0.25f, 0.24f, 0.32f, 1}), dark, 0.76f, 0.13f,
         {0.16f, 0.76f, 0.18f}, 24.0f);
    // Hunched: the torso leans forward and the head hangs in front of it.
    addPart(body, "Torso", looks::unitCapsule(), rags, {0, 1.1f, 0.05f}, {0.5f, 0.3f, 0.34f},
            {14, 0, 0});
    addPart(body, "Head", looks::unitSphere(), skin, {0, 1.52f, 0.16f}, {0.32f, 0.34f, 0.32f});
    addPart(body, "Eyes", looks::unitBox(), eyesOf({1.6f, 0.2f, 0.1f}), {0, 1.56f, 0.31f},
            {0.2f, 0.05f, 0.04f});
    addPart(body, "Jaw", looks::unitBox(), dark, {0, 1.43f, 0.29f}, {0.15f, 0.05f, 0.05f});
    // Arms held out ahead; wound up overhead, they come down on the blow.
    for (float side : {-1.0f, 1.0f}) {
        GameObject& shoulder = addJoint(body, "Shoulder", {side * 0.3f, 1.32f, 0.1f});
        addPart(shoulder, "Arm", looks::unitCapsule(), skin, {0, -0.25f, 0}, {0.11f, 0.25f, 0.11f});
        addPart(shoulder, "Hand", looks::unitSphere(), skin, {0, -0.52f, 0}, glm::vec3(0.13f));
        LimbRig::Limb& arm = pose.limbs.add(shoulder, {-82, 0, side * -6.0f});
        arm.swing = {8, 0, 0};
        arm.phase = side < 0.0f ? 0.5f : 0.0f;
        arm.windup = {-75, 0, side * 8.0f};
        arm.strike = {45, 0, 0};
    }
}

void slime(GameObject& body, MonsterPose&) {
    Material goo = looks::glowing({0.3f, 0.9f, 0.4f, 1}, {0.08f, 0.32f, 0.1f});
    addPart(body, "Blob", looks::unitSphere(), goo, {0, 0.33f, 0}, {0.95f, 0.66f, 0.95f});
    addPart(body, "Crown", looks::unitSphere(), goo, {0, 0.64f, -0.06f}, {0.5f, 0.38f, 0.5f});
    Material white = looks::glowing({1, 1, 1, 1}, {0.7f, 0.7f, 0.7f});
    Material black = looks::plain({0.02f, 0.02f, 0.02f, 1});
    for (float side : {-1.0f, 1.0f}) {
        addPart(body, "Eye", looks::unitSphere(), white, {side * 0.17f, 0.52f, 0.34f},
                glm::vec3(0.17f));
        addPart(body, "Pupil", looks::unitSphere(), black, {side * 0.17f, 0.52f, 0.42f},
                glm::vec3(0.08f));
    }
    addPart(body, "Mouth", looks::unitBox(), black, {0, 0.32f, 0.46f}, {0.24f, 0.04f, 0.03f});
}

void ghost(GameObject& body, MonsterPose& pose) {
    Material sheet = looks::glowing({0.85f, 0.9f, 1.0f, 1}, {0.25f, 0.28f, 0.38f});
    Material hollow = looks::plain({0.03f, 0.03f, 0.08f, 1});
    addPart(body, "Sheet", looks::unitCapsule(), sheet, {0, 0.82f, 0}, {0.6f, 0.42f, 0.55f});
    addPart(body, "Head", looks::unitSphere(), sheet, {0, 1.3f, 0.02f}, glm::vec3(0.56f));
    for (float side : {-1.0f, 1.0f}) {
        addPart(body, "Eye", looks::unitSphere(), hollow, {side * 0.12f, 1.36f, 0.24f},
                {0.1f, 0.15f, 0.06f});
    }
    addPart(body, "Mouth", looks::unitSphere(), hollow, {0, 1.17f, 0.25f}, {0.13f, 0.09f, 0.05f});
    // The ragged hem: three tails that never stop waving.
    const float tails[] = {-0.18f, 0.0f, 0.18f};
    for (int i = 0; i < 3; ++i) {
        GameObject& root = addJoint(body, "Tail", {tails[i], 0.5f, -0.02f});
        addPart(root, "Rag", looks::unitSphere(), sheet, {0, -0.16f, 0}, {0.22f, 0.36f, 0.22f});
        LimbRig::Limb& tail = pose.limbs.add(root);
        tail.swing = {28, 0, 10};
        tail.phase = static_cast<float>(i) / 3.0f;
        tail.windup = {30, 0, 0};
    }
    // Sleeves that reach for the player and rear up before the swoop.
    for (float side : {-1.0f, 1.0f}) {
        GameObject& shoulder = addJoint(body, "Sleeve", {side * 0.3f, 1.05f, 0.05f});
        addPart(shoulder, "Arm", looks::unitCapsule(), sheet, {0, -0.18f, 0}, {0.13f, 0.2f, 0.13f});
        LimbRig::Limb& arm = pose.limbs.add(shoulder, {-60, 0, side * 25.0f});
        arm.swing = {10, 0, 0};
        arm.windup = {-70, 0, side * 20.0f};
        arm.strike = {20, 0, side * -20.0f};
    }
}

void bat(GameObject& body, MonsterPose& pose) {
    Material fur = looks::glowing({0.36f, 0.26f, 0.42f, 1}, {0.06f, 0.03f, 0.08f});
    Material skin = looks::glowing({0.3f, 0.18f, 0.32f, 1}, {0.1f, 0.03f, 0.1f});
    addPart(body, "Body", looks::unitSphere(), fur, {0, 0.3f, 0}, {0.34f, 0.3f, 0.42f});
    addPart(body, "Head", looks::unitSphere(), fur, {0, 0.42f, 0.2f}, glm::vec3(0.25f));
    for (float side : {-1.0f, 1.0f}) {
        addPart(body, "Ear", looks::unitBox(), skin, {side * 0.08f, 0.57f, 0.2f},
                {0.06f, 0.14f, 0.04f}, {0, 0, side * -18.0f});
    }
    addPart(body, "Eyes", looks::unitBox(), eyesOf({1.4f, 1.1f, 0.2f}), {0, 0.45f, 0.32f},
            {0.13f, 0.035f, 0.03f});
    addPart(body, "Fangs", looks::unitBox(), looks::plain({0.95f, 0.95f, 0.9f, 1}),
            {0, 0.36f, 0.31f}, {0.07f, 0.04f, 0.02f});
    // Each wing: an inner panel from the shoulder and an outer one from the wrist, beating
    // a little behind it. A positive roll lifts the right wing, a negative the left.
    for (float side : {-1.0f, 1.0f}) {
        GameObject& shoulder = addJoint(body, "Wing", {side * 0.14f, 0.34f, 0});
        addPart(shoulder, "Inner", looks::unitBox(), skin, {side * 0.24f, 0, 0},
                {0.48f, 0.025f, 0.34f});
        GameObject& wrist = addJoint(shoulder, "Wrist", {side * 0.48f, 0, 0});
        addPart(wrist, "Outer", looks::unitBox(), skin, {side * 0.2f, 0, -0.05f},
                {0.4f, 0.02f, 0.26f});
        LimbRig::Limb& wing = pose.limbs.add(shoulder, {0, 0, side * 8.0f});
        wing.swing = {0, 0, side * 42.0f};
        wing.windup = {0, 0, side * 40.0f};
        wing.strike = {0, 0, side * -45.0f};
        LimbRig::Limb& tip = pose.limbs.add(wrist);
        tip.swing = {0, 0, side * 28.0f};
        tip.phase = -0.12f;
    }
}

void boss(GameObject& body, MonsterPose& pose) {
    Material hide = looks::glowing({0.66f, 0.16f, 0.12f, 1}, {0.12f, 0.02f, 0.01f});
    Material dark = looks::plain({0.22f, 0.08f, 0.07f, 1});
    Material horn = looks::plain({0.9f, 0.85f, 0.7f, 1});
    legs(body, pose, dark, looks::plain({0.12f, 0.05f, 0.04f, 1}), 0.92f, 0.27f,
         {0.3f, 0.92f, 0.34f}, 16.0f);
    addPart(body, "Hips", looks::unitBox(), dark, {0, 0.98f, 0}, {0.72f, 0.3f, 0.5f});
    addPart(body, "Chest", looks::unitBox(), hide, {0, 1.48f, 0}, {1.0f, 0.8f, 0.62f});
    // A burning heart in the chest: the boss's own glow.
    addPart(body, "Core", looks::unitSphere(),
            looks::glowing({1, 0.6f, 0.2f, 1}, {2.2f, 0.8f, 0.1f}), {0, 1.52f, 0.3f},
            {0.28f, 0.28f, 0.1f});
    addPart(body, "Head", looks::unitBox(), hide, {0, 2.05f, 0.1f}, {0.5f, 0.42f, 0.5f});
    addPart(body, "Eyes", looks::unitBox(), eyesOf({2.0f, 0.6f, 0.0f}), {0, 2.1f, 0.36f},
            {0.36f, 0.06f, 0.03f});
    addPart(body, "Jaw", looks::unitBox(), dark, {0, 1.9f, 0.3f}, {0.36f, 0.08f, 0.12f});
    for (float side : {-1.0f, 1.0f}) {
        addPart(body, "Horn", looks::unitCylinder(), horn, {side * 0.24f, 2.35f, 0.08f},
                {0.09f, 0.36f, 0.09f}, {0, 0, -side * 28.0f});
        addPart(body, "Pauldron", looks::unitSphere(), dark, {side * 0.58f, 1.82f, 0},
                glm::vec3(0.42f));
        // Arms hang to the knees; wound up, both fists rise overhead, then slam down ahead.
        GameObject& shoulder = addJoint(body, "Shoulder", {side * 0.64f, 1.78f, 0});
        addPart(shoulder, "Arm", looks::unitCapsule(), hide, {0, -0.36f, 0}, {0.26f, 0.34f, 0.26f});
        addPart(shoulder, "Fist", looks::unitBox(), dark, {0, -0.78f, 0.02f}, glm::vec3(0.34f));
        LimbRig::Limb& arm = pose.limbs.add(shoulder, {-12, 0, side * 8.0f});
        arm.swing = {-16, 0, 0};
        arm.windup = {-150, 0, side * -6.0f};
        arm.strike = {-55, 0, 0};
    }
}
}  // namespace

const MonsterShape& monsterShape(MonsterKind kind) {
    return kShapes[static_cast<int>(kind)];
}

void buildMonsterFigure(MonsterKind kind, GameObject& body, MonsterPose& pose) {
    pose.hover = monsterShape(kind).hover;
    applyMotion(kMotions[static_cast<int>(kind)], pose);
    using Builder = void (*)(GameObject&, MonsterPose&);
    static const Builder builders[] = {zombie, slime, ghost, bat, boss};  // in kind order
    builders[static_cast<int>(kind)](body, pose);
}
}  // namespace mazecontent
