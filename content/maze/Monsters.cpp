#include "content/maze/Monsters.h"

#include "content/common/Looks.h"
#include "content/common/Sounds.h"
#include "content/maze/MonsterFigures.h"
#include "enemies/EnemyControl.h"
#include "enemies/HealthBar3D.h"
#include "enemies/MonsterPose.h"
#include "enemies/PickupChime.h"
#include "enemies/ThemTime.h"
#include "enemies/Themdanak.h"
#include "enemies/Themdansungluc.h"
#include "enemies/Themmau.h"
#include "level/Spinner.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Scene.h"
#include "platform/nav/NavAgent.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Light.h"
#include "platform/ui/UiImage.h"
#include "visuals/HitFlinch.h"
#include "vocab/GameLayers.h"
#include "vocab/Tags.h"

namespace mazecontent {
namespace {
// Level 1 is won by a new player who keeps moving, but one who stands still is hunted down:
// monsters notice the player from five or six cells away (through walls, then come round by
// the corridors), most walk slower than the player's 2.0 and strike every two seconds in
// reach. Every five levels add health, damage and pace, so that by level 45 (k = 9) the
// fastest keep up with a player who bought all the speed (4.2) and a boss strikes for 86.
// Measured with the autopilot's campaign (--autopilot --campaign) over ten seeds.
const MonsterTuning kTuning[] = {
    //  name     health +hp  dmg  +dmg gold chase strike speed +speed
    {"Zombie", 40.0f, 35.0f, 8.0f, 6.0f, 10, 13.0f, 1.2f, 1.3f, 0.3f},
    {"Slime", 30.0f, 30.0f, 6.0f, 5.0f, 6, 12.0f, 1.1f, 1.0f, 0.25f},
    {"Ghost", 30.0f, 35.0f, 7.0f, 6.0f, 12, 14.0f, 1.2f, 1.7f, 0.3f},
    {"Bat", 15.0f, 20.0f, 5.0f, 4.0f, 8, 14.0f, 1.0f, 2.4f, 0.25f},
    {"Boss", 160.0f, 90.0f, 14.0f, 8.0f, 60, 15.0f, 1.6f, 1.5f, 0.3f},
};

constexpr float kStopInsideStrike = 0.3f;  // world units

// How each kind shows a hit and a death: degrees a hit tips it back (the boss hardly
// moves) and the colour of the puff it dies in.
struct HitLook {
    float knockDegrees;
    glm::vec3 burst;
};
const HitLook kHitLooks[] = {
    {12.0f, {0.9f, 1.3f, 0.5f}},  // zombie
    {14.0f, {0.5f, 2.0f, 0.6f}},  // slime
    {12.0f, {1.3f, 1.5f, 2.0f}},  // ghost
    {16.0f, {1.4f, 0.5f, 1.8f}},  // bat
    {5.0f, {2.2f, 0.5f, 0.3f}},   // boss
};
const glm::vec3 kHitWhite{1.5f, 1.5f, 1.5f};

std::shared_ptr<const AnimatorController> monsterController() {
    static const auto c = [] {
        auto ctl = std::make_shared<AnimatorController>();
        ctl->addInt("idle");
        auto& base = ctl->addLayer("Base");
        base.addState("idle");
        base.addState("run", 0.5f);
        base.addState("strike", 0.6f);
        for (const char* from : {"idle", "run", "strike"}) {
            if (std::string_view(from) != "idle")
                base.addTransition(from, "idle").when("idle", Condition::Equals, 0);
            if (std::string_view(from) != "run")
                base.addTransition(from, "run").when("idle", Condition::Equals, 1);
            if (std::string_view(from) != "strike")
                base.addTransition(from, "strike").when("idle", Condition::Equals, 2);
        }
        return std::shared_ptr<const AnimatorController>(ctl);
    }();
    return c;
}

void buildMonster(GameObject& root, MonsterKind kind) {
    const MonsterTuning& t = tuning(kind);
    const MonsterShape& shape = monsterShape(kind);
    Scene& scene = root.scene();
    auto& capsule = root.addComponent<CapsuleCollider>();
    capsule.radius = shape.radius;
    capsule.height = std::max(shape.height, 2.0f * shape.radius);
    capsule.center = {0, shape.hover + capsule.height * 0.5f, 0};
    auto& agent = root.addComponent<NavAgent>();
    agent.speed = t.speed;
    agent.acceleration = 8.0f;
    agent.radius = std::min(shape.radius, 0.45f);
    agent.height = shape.height;
    // It stops a little inside its strike distance, so it strikes from where it stands
    // instead of walking into the hero.
    agent.stoppingDistance = std::max(t.strikeDistance - kStopInsideStrike, shape.radius);
    root.addComponent<Animator>(monsterController());

    // The figure hangs from a knock pivot at the feet (a hit tips it back) and is posed
    // below it.
    GameObject& knock = looks::addJoint(root, "Knock", {0, 0, 0});
    GameObject& body = looks::addJoint(knock, "Body", {0, 0, 0});
    body.transform().setLocalScale(glm::vec3(shape.scale));
    auto& pose = root.addComponent<MonsterPose>();
    pose.body = Ref<GameObject>(body);
    buildMonsterFigure(kind, body, pose);
    const HitLook& hitLook = kHitLooks[static_cast<int>(kind)];
    auto& flinch = root.addComponent<HitFlinch>();
    flinch.pivot = Ref<GameObject>(knock);
    flinch.hitGlow = kHitWhite;
    flinch.flashSeconds = 0.1f;
    flinch.knockDegrees = hitLook.knockDegrees;
    flinch.maxTilt = hitLook.knockDegrees * 2.0f;
    flinch.recoverSeconds = 0.25f;

    GameObject& bar = scene.createObject("HealthBar", &root.transform());
    auto& fill = bar.addComponent<UiImage>();
    auto& show = root.addComponent<HealthBar3D>();
    show.image = Ref<UiImage>(fill);
    show.height = shape.hover + shape.height * shape.scale + 0.3f;

    auto& enemy = root.addComponent<EnemyControl>();
    enemy.health = t.health;
    enemy.plusHealth = t.plusHealth;
    enemy.damageEnemy = t.damage;
    enemy.plusDamage = t.plusDamage;
    enemy.tienthuong = t.gold;
    enemy.plusSpeed = t.plusSpeed;
    enemy.distEnemy = t.chaseDistance;
    enemy.KC = t.strikeDistance;
    enemy.nav = Ref<NavAgent>(agent);
    enemy.healthImage = Ref<UiImage>(fill);
    enemy.vp1 = timeLoot();
    enemy.vp2 = healthLoot();
    enemy.vp3 = pistolLoot();
    enemy.vp4 = rifleLoot();
    enemy.enemyATsound = Ref<AudioSource>(sounds::addPlacedSource(root, "monsterStrike", 0.9f));
    enemy.enemyDiesound = Ref<AudioSource>(sounds::addPlacedSource(root, "monsterDeath", 1.0f));
    enemy.burstColor = hitLook.burst;
    enemy.burstHeight = shape.hover + shape.height * shape.scale * 0.5f;
    enemy.burstSize = std::max(1.0f, shape.height * shape.scale / 1.6f);
}

template <class Component>
TemplateRef loot(const char* name, glm::vec4 color, glm::vec3 glow, glm::vec3 shape) {
    return makeTemplate(
        {name, tag::kUntagged, layer::kPickups, glm::vec3(1.0f), [=](GameObject& root) {
             auto& trigger = root.addComponent<SphereCollider>();
             trigger.radius = 0.6f;
             trigger.isTrigger = true;
             root.addComponent<Component>();
             root.addComponent<PickupChime>().chime =
                 Ref<AudioSource>(sounds::addPlacedSource(root, "pickupChime", 0.8f));
             GameObject& gem =
                 looks::addPart(root, "Gem", looks::unitBox(), looks::glowing(color, glow),
                                {0, 0, 0}, shape, {0, 45, 0});
             gem.addComponent<Spinner>();
             auto& light = root.addComponent<Light>(LightType::Point);
             light.color = glow;
             light.range = 2.0f;
             light.intensity = 0.8f;
         }});
}
}  // namespace

const MonsterTuning& tuning(MonsterKind kind) {
    return kTuning[static_cast<int>(kind)];
}

TemplateRef monster(MonsterKind kind) {
    static const TemplateRef templates[] = {
        makeTemplate({"Zombie", tag::kDummie, layer::kMonsters, glm::vec3(1),
                      [](GameObject& r) { buildMonster(r, MonsterKind::Zombie); }}),
        makeTemplate({"Slime", tag::kDummie, layer::kMonsters, glm::vec3(1),
                      [](GameObject& r) { buildMonster(r, MonsterKind::Slime); }}),
        makeTemplate({"Ghost", tag::kDummie, layer::kMonsters, glm::vec3(1),
                      [](GameObject& r) { buildMonster(r, MonsterKind::Ghost); }}),
        makeTemplate({"Bat", tag::kDummie, layer::kMonsters, glm::vec3(1),
                      [](GameObject& r) { buildMonster(r, MonsterKind::Bat); }}),
        makeTemplate({"Boss", tag::kDummie, layer::kMonsters, glm::vec3(1),
                      [](GameObject& r) { buildMonster(r, MonsterKind::Boss); }}),
    };
    return templates[static_cast<int>(kind)];
}

TemplateRef timeLoot() {
    static const TemplateRef t =
        loot<ThemTime>("TimeLoot", {0.3f, 0.6f, 1.0f, 1}, {0.3f, 0.6f, 1.6f}, {0.3f, 0.45f, 0.3f});
    return t;
}
TemplateRef healthLoot() {
    static const TemplateRef t =
        loot<Themmau>("HealthLoot", {1.0f, 0.25f, 0.3f, 1}, {1.6f, 0.2f, 0.3f}, {0.4f, 0.4f, 0.4f});
    return t;
}
TemplateRef pistolLoot() {
    static const TemplateRef t = loot<Themdansungluc>("PistolAmmo", {1.0f, 0.85f, 0.2f, 1},
                                                      {1.4f, 1.1f, 0.2f}, {0.45f, 0.25f, 0.3f});
    return t;
}
TemplateRef rifleLoot() {
    static const TemplateRef t = loot<Themdanak>("RifleAmmo", {1.0f, 0.5f, 0.15f, 1},
                                                 {1.5f, 0.6f, 0.1f}, {0.55f, 0.25f, 0.3f});
    return t;
}
}  // namespace mazecontent
