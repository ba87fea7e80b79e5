/*
 * Runs monsters, their drops, the pickups and the health bar in small worlds inside the test
 * process, stepping frames by hand and then reading components, saved keys or drawn quads. The
 * monster tests share one fixture, whose starting numbers are the base of the expected values.
 * Saved keys are written through Prefs while a TempStore is alive. A hit changes the bar and the
 * gold at once, but the dead monster's removal is checked only after another frame, so the order
 * of hits, checks and frames matters.
 */
#include <gtest/gtest.h>

#include <limits>

#include "enemies/EnemyControl.h"
#include "enemies/HealthBar3D.h"
#include "enemies/ThemTime.h"
#include "enemies/Themdanak.h"
#include "enemies/Themdansungluc.h"
#include "enemies/Themmau.h"
#include "level/Maze.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/Scene.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavSurface.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Draw2D.h"
#include "platform/ui/UiImage.h"
#include "tests/support/TempStore.h"
#include "tests/support/TestWorld.h"
#include "vocab/GameLayers.h"
#include "vocab/SaveKeys.h"
#include "vocab/Tags.h"

namespace {
// One state and one integer, with no transitions: the tests read the integer to see what the
// monster has decided. They expect 0 when it waits, 1 when it walks and 2 when the player is in
// reach.
std::shared_ptr<const AnimatorController> idleController() {
    auto c = std::make_shared<AnimatorController>();
    c->addInt("idle");
    c->addLayer("Base").addState("idle");
    return c;
}

// An otherwise empty template that uses its name as its tag too, so a drop can be found in the
// scene and told apart by tag alone.
TemplateRef marker(const char* name) {
    return makeTemplate({name, name, 11, glm::vec3(1.0f), {}});
}

// An open floor with a navigation mesh, a player, a paused level controller (its setup
// never runs: it only carries PlayingGame and health) and one monster.
struct Field {
    // Declared before the world, so it is constructed before the first Prefs write and destroyed
    // after the world, whose components may still use saved keys.
    TempStore save;
    std::unique_ptr<TestWorld> world;
    // These pointers do not own anything; the objects belong to the world's scene. Those to the
    // monster and its parts must not be used once a frame has removed it, which is why the death
    // test watches it through a Ref.
    Maze* maze = nullptr;
    GameObject* player = nullptr;
    EnemyControl* enemy = nullptr;
    Animator* animator = nullptr;
    NavAgent* agent = nullptr;
    UiImage* bar = nullptr;

    // The level and the gold are saved before the world exists, so the monster's components find
    // them from their first frame. The 100 gold is the base of the later 112.
    Field(int level, glm::vec3 playerAt, unsigned seed = 1) {
        Prefs::setInt(savekey::kLevelnow, level);
        Prefs::setInt(savekey::kGold, 100);
        // The scene is built during this construction, so the pointers are set when the
        // constructor returns and a test may use them before running a frame.
        world = std::make_unique<TestWorld>([&](Scene& s) { build(s, playerAt); }, seed);
    }
    void build(Scene& s, glm::vec3 playerAt) {
        GameObject& floor = s.createObject("Floor");
        // The box is 0.1 thick, so its top lies at -0.05 + 0.05 = 0, the height the objects stand
        // at. It reaches 15 units each way from the centre.
        floor.transform().setPosition({0, -0.05f, 0});
        floor.addComponent<BoxCollider>().size = {30, 0.1f, 30};
        GameObject& m = s.createObject("Maze");
        maze = &m.addComponent<Maze>();
        maze->setEnabled(false);
        maze->health = 100.0f;
        player = &s.createObject("Player");
        player->setTag(tag::kPlayer);
        player->transform().setPosition(playerAt);
        GameObject& nav = s.createObject("Nav");
        // Built once the floor's collider is in the scene and before the monster and its agent are
        // added.
        nav.addComponent<NavSurface>().buildNavMesh();
        GameObject& monster = s.createObject("Zombie");
        monster.setTag(tag::kDummie);
        monster.setLayer(layer::kMonsters);
        monster.addComponent<CapsuleCollider>();
        agent = &monster.addComponent<NavAgent>();
        agent->speed = 1.5f;
        animator = &monster.addComponent<Animator>(idleController());
        bar = &s.createObject("Bar", &monster.transform()).addComponent<UiImage>();
        enemy = &monster.addComponent<EnemyControl>();
        // Base values and their growth per strength step: at step 1 health is 40 + 10 = 50 and
        // damage 8 + 2 = 10. The 12 is the gold paid for a kill.
        enemy->health = 40;
        enemy->plusHealth = 10;
        enemy->damageEnemy = 8;
        enemy->plusDamage = 2;
        enemy->tienthuong = 12;
        enemy->distEnemy = 6;
        enemy->KC = 1.2f;
        enemy->nav = Ref<NavAgent>(agent);
        enemy->healthImage = Ref<UiImage>(bar);
        enemy->vp1 = marker("vp1");
        enemy->vp2 = marker("vp2");
        enemy->vp3 = marker("vp3");
        enemy->vp4 = marker("vp4");
    }
    void frames(int n, float dt = 0.02f) { world->frames(n, dt); }
    glm::vec3 monsterAt() const { return enemy->transform().position(); }
};
}  // namespace

// The step is the level divided by five, rounded down, after the level is limited to the existing
// range. Level 9 gives 1 and level 48 gives 9, so health tops out at 40 + 90 = 130 and damage at 8
// + 18 = 26. Negative levels give 0.
TEST(Enemy, StrengthGrowsEveryFiveLevels) {
    // Saved levels outside the levels that exist count as the nearest one.
    const std::pair<int, int> steps[] = {{0, 0},   {4, 0},
                                         {5, 1},   {9, 1},
                                         {10, 2},  {48, 9},
                                         {500, 9}, {std::numeric_limits<int>::max(), 9},
                                         {-11, 0}, {std::numeric_limits<int>::min(), 0}};
    for (auto [level, k] : steps) {
        Field f(level, {10, 0, 0});
        f.frames(2);
        EXPECT_FLOAT_EQ(f.enemy->fullHealth(), 40.0f + 10.0f * k) << level;
        EXPECT_FLOAT_EQ(f.enemy->strikeDamage(), 8.0f + 2.0f * k) << level;
    }
}

// The player at 4 units is close enough to be chased, yet the monster must not move while
// PlayingGame is false. Once it is true, distance alone decides between walking and waiting.
TEST(Enemy, StandsStillUntilTheLevelIsPlayedAndThePlayerIsNear) {
    Field f(1, {4, 0, 0});
    f.frames(30);
    EXPECT_EQ(f.animator->getInteger("idle"), 0);
    EXPECT_TRUE(f.agent->isStopped());
    EXPECT_LT(glm::length(f.monsterAt()), 0.05f);
    f.maze->PlayingGame = true;
    f.frames(30);
    EXPECT_EQ(f.animator->getInteger("idle"), 1);
    EXPECT_FALSE(f.agent->isStopped());
    // Thirty frames are 0.6 s, at most 0.9 units at speed 1.5, so the bound leaves room for the
    // agent to gather speed.
    EXPECT_GT(f.monsterAt().x, 0.3f);                // walking toward the player
    f.player->transform().setPosition({-12, 0, 0});  // out of reach again
    glm::vec3 at = f.monsterAt();
    f.frames(30);
    EXPECT_EQ(f.animator->getInteger("idle"), 0);
    // The monster need not stop dead, so a short slide is tolerated.
    EXPECT_LT(glm::distance(f.monsterAt(), at), 0.3f);
}

// The checks count frames of 0.02 s. Each one sits slightly before or after a strike is due, so a
// changed frame time or frame count here needs the others worked out again.
TEST(Enemy, StrikesAfterOneSecondInReachThenEveryTwo) {
    Field f(5, {0.8f, 0, 0});  // within the strike distance from the start
    f.maze->PlayingGame = true;
    f.frames(1);
    f.agent->setStopped(true);
    // Level 5 is strength step 1, so health goes from 100 to 90 and then to 80.
    float damage = 8.0f + 2.0f;
    // 0.9 s in reach: no strike yet; 1.0 s: the first.
    f.frames(45);
    // 1 + 45 frames make 0.92 s; the six below bring it to 1.04 s, past the first strike.
    EXPECT_FLOAT_EQ(f.maze->health, 100.0f);
    EXPECT_EQ(f.animator->getInteger("idle"), 2);
    f.frames(6);
    EXPECT_FLOAT_EQ(f.maze->health, 100.0f - damage);
    // Stepping out of reach does not restart the count.
    f.player->transform().setPosition({12.0f, 0, 0});  // beyond the chase distance: it waits
    // One second away must not count toward the next strike. If it did, that second and the 1.9 s
    // below would already exceed the two seconds between strikes.
    f.frames(50);
    // Placed relative to where the monster is now, since it may not be exactly at its starting
    // point.
    f.player->transform().setPosition(f.monsterAt() + glm::vec3(0.8f, 0, 0));
    f.frames(95);
    EXPECT_FLOAT_EQ(f.maze->health, 100.0f - damage);
    // The time in reach since the first strike goes from about 1.94 s to 2.14 s, crossing the
    // two-second interval.
    f.frames(10);
    EXPECT_FLOAT_EQ(f.maze->health, 100.0f - 2 * damage);
}

TEST(Enemy, DeathPaysGoldAndRollsTheLoot) {
    // Over many seeds every drop is one of the four templates at (x, 0.5, z), and about
    // four in fifteen deaths drop something.
    int drops = 0, rifle = 0;
    const int deaths = 60;
    for (int seed = 0; seed < deaths; ++seed) {
        // Level 0 keeps full health at 40, so hits of 15 and 25 add up to exactly a kill. The
        // player is far off, and the seed fixes the loot roll.
        Field f(0, {20, 0, 0}, static_cast<unsigned>(seed));
        // Odd seeds own the rifle and even ones do not, so both cases of the rifle drop are
        // covered.
        Prefs::setInt(savekey::kBuysungak, seed % 2);
        f.frames(2);
        // The Ref turns false once the object is gone, so it can be tested after the death where a
        // raw pointer could not.
        Ref<GameObject> monster(f.enemy->gameObject());
        f.enemy->TakeDamage(15.0f);
        EXPECT_FLOAT_EQ(f.bar->fillAmount, 25.0f / 40.0f);
        EXPECT_TRUE(monster);
        f.enemy->TakeDamage(25.0f);  // exactly to 0: dead
        EXPECT_FLOAT_EQ(f.bar->fillAmount, 0.0f);
        // The 12 gold is paid inside the killing call, before any frame has run.
        EXPECT_EQ(Prefs::getInt(savekey::kGold), 112);
        f.frames(1);
        EXPECT_FALSE(monster);
        for (const char* tag : {"vp1", "vp2", "vp3", "vp4"}) {
            for (GameObject* o : f.world->scene().findGameObjectsWithTag(tag)) {
                ++drops;
                EXPECT_FLOAT_EQ(o->transform().position().y, 0.5f);
                if (std::string(tag) == "vp4") {
                    ++rifle;
                    EXPECT_EQ(seed % 2, 1) << "rifle rounds drop only while the rifle is owned";
                }
            }
        }
    }
    // Four in fifteen of 60 deaths is 16 drops; the wide bounds check the rate roughly, not an
    // exact sequence of rolls.
    EXPECT_GT(drops, 5);
    EXPECT_LT(drops, 30);
    (void)rifle;
}

// A monster stays in the scene until the end of the frame it dies in: more hits in that
// frame (a rifle round and a blast, two pellets) neither pay again nor drop again.
TEST(Enemy, HitsAfterTheKillingBlowInTheSameFramePayAndDropOnce) {
    int drops = 0;
    for (int seed = 0; seed < 30; ++seed) {
        Field f(0, {20, 0, 0}, static_cast<unsigned>(seed));
        f.frames(2);
        // The first hit takes health from 40 to exactly 0; the other two land on a monster that is
        // dead but still in the scene.
        for (float hit : {40.0f, 40.0f, 5.0f}) f.enemy->TakeDamage(hit);
        EXPECT_EQ(Prefs::getInt(savekey::kGold), 112);
        f.frames(1);
        int here = 0;
        for (const char* tag : {"vp1", "vp2", "vp3", "vp4"}) {
            here += static_cast<int>(f.world->scene().findGameObjectsWithTag(tag).size());
        }
        // The limit holds for each death, so a double drop cannot hide behind seeds that drop
        // nothing.
        EXPECT_LE(here, 1) << "seed " << seed;
        drops += here;
    }
    EXPECT_GT(drops, 0);  // the seeds include deaths that drop
}

// Four pickups stand in a row 3 units apart. An untagged body visits each of them first and must
// leave them in place; then the player takes them, and a second walk along the row finds nothing.
TEST(Pickups, PayOnceToThePlayerAndIgnoreEverythingElse) {
    TempStore save;
    Prefs::setInt(savekey::kDanak, 1);
    Prefs::setInt(savekey::kDansungluc, 2);
    Maze* maze = nullptr;
    GameObject* player = nullptr;
    GameObject* stranger = nullptr;
    TestWorld world([&](Scene& s) {
        GameObject& m = s.createObject("Maze");
        maze = &m.addComponent<Maze>();
        maze->setEnabled(false);
        maze->timePlay = 10.0f;
        maze->health = 140.0f;
        // The argument serves only for its type: decltype picks which pickup component is added.
        auto pickup = [&](auto tag, float x) -> GameObject& {
            GameObject& o = s.createObject("Pickup");
            o.transform().setPosition({x, 0.5f, 0});
            auto& trigger = o.addComponent<SphereCollider>();
            trigger.radius = 0.5f;
            trigger.isTrigger = true;
            o.addComponent<decltype(tag)>();
            return o;
        };
        pickup(ThemTime{}, 0);
        pickup(Themmau{}, 3);
        pickup(Themdanak{}, 6);
        pickup(Themdansungluc{}, 9);
        // Both bodies start at x = -3 and 5 units to either side of the row, clear of every
        // trigger until a test loop moves them.
        auto body = [&](const char* name, const char* tag) {
            GameObject& o = s.createObject(name);
            o.setTag(tag);
            // The parameter tag hides the namespace of that name, but a name before :: is looked
            // up only among namespaces, types and templates, so tag::kPlayer still means the
            // constant.
            o.transform().setPosition({-3, 0.5f, std::string(tag) == tag::kPlayer ? 5.0f : -5.0f});
            o.addComponent<SphereCollider>().radius = 0.3f;
            auto& rb = o.addComponent<Rigidbody>();
            // This world has no floor, so with gravity the bodies would fall away from the
            // pickups' height.
            rb.useGravity = false;
            return &o;
        };
        player = body("Player", tag::kPlayer);
        stranger = body("Bullet", tag::kUntagged);
    });
    world.frames(2);
    for (float x = 0; x <= 9; x += 3) {  // the stranger passes through every pickup first
        stranger->transform().setPosition({x, 0.5f, 0});
        // The body is put straight onto the pickup, and the overlap is noticed only while frames
        // run.
        world.frames(3);
    }
    EXPECT_FLOAT_EQ(maze->timePlay, 10.0f);
    EXPECT_EQ(world.scene().findObjectsOfType<ThemTime>().size(), 1u);
    for (float x = 0; x <= 9; x += 3) {
        player->transform().setPosition({x, 0.5f, 0});
        world.frames(3);
    }
    EXPECT_FLOAT_EQ(maze->timePlay, 15.0f);
    EXPECT_FLOAT_EQ(maze->health, 190.0f);  // no cap
    // 1 + 20 rifle rounds, and below 2 + 30 pistol rounds.
    EXPECT_EQ(Prefs::getInt(savekey::kDanak), 21);
    EXPECT_EQ(Prefs::getInt(savekey::kDansungluc), 32);
    EXPECT_TRUE(world.scene().findObjectsOfType<ThemTime>().empty());
    for (float x = 0; x <= 9; x += 3) {  // nothing left to take twice
        player->transform().setPosition({x, 0.5f, 0});
        world.frames(3);
    }
    EXPECT_FLOAT_EQ(maze->timePlay, 15.0f);
}

// A drop that appears over the player is taken by the next physics step, and pays: the
// time and health pickups have found the level controller by then.
TEST(Pickups, ATimeOrHealthDropFromAMonsterKilledOverThePlayerPays) {
    // Builds a template whose objects carry a trigger and the pickup component named by the
    // argument's type, so a drop works as a real pickup instead of a bare marker.
    auto loot = [](auto pickup, const char* name) {
        return makeTemplate(
            {name, tag::kUntagged, layer::kPickups, glm::vec3(1.0f), [](GameObject& root) {
                 auto& trigger = root.addComponent<SphereCollider>();
                 trigger.radius = 0.6f;
                 trigger.isTrigger = true;
                 root.addComponent<decltype(pickup)>();
             }});
    };
    const TemplateRef time = loot(ThemTime{}, "TimeLoot");
    const TemplateRef health = loot(Themmau{}, "HealthLoot");
    int paid = 0;
    for (int seed = 0; seed < 40; ++seed) {
        // The player shares the monster's spot at height 0.5, where drops appear, so a drop
        // overlaps the player from the moment it exists.
        Field f(0, {0, 0.5f, 0}, static_cast<unsigned>(seed));
        // Otherwise the monster's capsule would overlap the player's body from the start.
        f.enemy->gameObject().getComponent<CapsuleCollider>()->setEnabled(false);
        f.player->addComponent<SphereCollider>().radius = 0.3f;
        f.player->addComponent<Rigidbody>().useGravity = false;
        // Whichever of the four slots is rolled, the drop is one of the two kinds that need the
        // level controller.
        f.enemy->vp1 = time;
        f.enemy->vp2 = health;
        f.enemy->vp3 = time;
        f.enemy->vp4 = health;
        f.maze->timePlay = 10.0f;
        f.frames(2);
        f.enemy->TakeDamage(1000.0f);
        f.frames(3);
        EXPECT_TRUE(f.world->scene().findObjectsOfType<ThemTime>().empty()) << "seed " << seed;
        EXPECT_TRUE(f.world->scene().findObjectsOfType<Themmau>().empty()) << "seed " << seed;
        // A death drops at most one thing, so this adds 0 or 1. The exact comparison is sound
        // because 10 + 5 and 100 + 50 have no rounding, and the disabled controller does not run
        // its clock.
        paid += (f.maze->timePlay == 15.0f) + (f.maze->health == 150.0f);
    }
    // Forty deaths give about 10 or 11 drops on average, well above the bound.
    EXPECT_GT(paid, 3);  // about four deaths in fifteen drop
}

// A monster's bar shows while the camera sees the monster: a wall between hides it, another
// monster between does not.
TEST(HealthBars, AWallHidesTheBarAsItHidesTheMonster) {
    Draw2D::setScreenSize({1280, 720});
    GameObject* blocker = nullptr;
    TestWorld world([&](Scene& s) {
        GameObject& cam = s.createObject("Camera");
        cam.setTag(tag::kMainCamera);
        cam.transform().setPosition({0, 1.5f, -6});
        cam.addComponent<Camera>();
        GameObject& monster = s.createObject("Monster");
        monster.setTag(tag::kDummie);
        monster.addComponent<CapsuleCollider>();
        auto& bar = monster.addComponent<HealthBar3D>();
        bar.image = Ref<UiImage>(s.createObject("Fill").addComponent<UiImage>());
        blocker = &s.createObject("Blocker");
        // Halfway between the camera and the monster. The box covers heights -0.5 to 2.5 and so
        // crosses the line of sight from the camera at 1.5.
        blocker->transform().setPosition({0, 1.0f, -3});
        blocker->addComponent<BoxCollider>().size = {3, 3, 0.2f};
        // Inactive at first, so that the first count shows the bar with nothing in the way.
        blocker->setActive(false);
    });
    auto barQuads = [&] {
        // Cleared before the frame, so the count holds only what that one frame drew.
        Draw2D::clear();
        world.frames(1);
        return Draw2D::quads().size();
    };
    world.frames(1);
    EXPECT_EQ(barQuads(), 2u) << "in plain view";
    blocker->setActive(true);
    // The box stays the same in both blocked cases; only its tag differs, so the tag must be what
    // separates a wall from a monster.
    blocker->setTag(tag::kLevelPart);
    EXPECT_EQ(barQuads(), 0u) << "behind a wall";
    blocker->setTag(tag::kDummie);
    EXPECT_EQ(barQuads(), 2u) << "behind another monster";
    // The quads are held in static state, so they are cleared for whatever test runs next in this
    // process.
    Draw2D::clear();
}

// Gold paid and rounds picked up onto balances at the 32-bit limit stop there.
TEST(Enemy, PaymentsOntoFullBalancesStopAtTheLimit) {
    constexpr int kMax = std::numeric_limits<int>::max();
    Field f(0, {20, 0, 0});
    f.frames(2);
    // Only 5 more fit while 12 are paid, so a plain int addition would overflow by 7; the balance
    // must stop at the limit.
    Prefs::setInt(savekey::kGold, kMax - 5);  // the monster pays 12
    f.enemy->TakeDamage(1000.0f);
    EXPECT_EQ(Prefs::getInt(savekey::kGold), kMax);

    // One balance is already full and the other has room for a single round, so both edges of the
    // limit are covered.
    Prefs::setInt(savekey::kDanak, kMax);
    Prefs::setInt(savekey::kDansungluc, kMax - 1);
    GameObject& pickups = f.world->scene().createObject("Pickups");
    // The pickup methods are called directly, without a collider or a frame, so only their
    // arithmetic is under test.
    pickups.addComponent<Themdanak>().addThemdanak();
    pickups.addComponent<Themdansungluc>().addThemdansungluc();
    EXPECT_EQ(Prefs::getInt(savekey::kDanak), kMax);
    EXPECT_EQ(Prefs::getInt(savekey::kDansungluc), kMax);
}
