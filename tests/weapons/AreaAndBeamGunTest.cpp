#include <gtest/gtest.h>

#include "platform/render/MeshRenderer.h"
#include "tests/weapons/GunRange.h"
#include "vocab/SaveKeys.h"
#include "vocab/Tags.h"
#include "weapons/BapchuoiGun.h"
#include "weapons/BeamLine.h"
#include "weapons/LazeGun.h"
#include "weapons/RocketGun.h"

namespace {
template <class Gun>
Gun& armLauncher(GunRange& r) {
    auto& gun = r.weapon->addComponent<Gun>();
    gun.roundsPerSecond = 5.0f;
    gun.explosionRadius = 3.0f;
    gun.fpsCam = Ref<GameObject>(r.aim);
    gun.hieuung = r.effect;
    gun.shootsound = Ref<AudioSource>(r.shot);
    gun.hetdansound = Ref<AudioSource>(r.empty);
    return gun;
}
}  // namespace

// The blast is centred on the hit object's position, not the hit point: monsters within the
// radius of the struck one vanish (the one behind a wall too), pay nothing and drop nothing;
// a monster further off stays.
TEST(Launcher, BlastRemovesMonstersAroundTheHitObjectWithoutPaying) {
    GunRange r([](GunRange& g) { armLauncher<RocketGun>(g); });
    Prefs::setInt(savekey::kDanbapchuoi, 2);
    Prefs::setInt(savekey::kGold, 5);
    r.monster({0, 0, 10});                                          // struck
    r.monster({2.5f, 0, 10});                                       // inside the radius
    Ref<GameObject> behind(r.monster({0, 0, 12.5f}).gameObject());  // inside, behind a wall
    r.wall({0, 0, 11.5f}, {6, 4, 0.2f});
    Ref<GameObject> far(r.monster({0, 0, 13.5f}).gameObject());  // 3.5 away: outside
    r.release(30);  // the cooldown starts at 1.0: let it drain

    r.hold(1);
    r.release();
    EXPECT_EQ(r.countNamed("Monster"), 1);
    EXPECT_FALSE(behind);
    EXPECT_TRUE(far);
    EXPECT_EQ(Prefs::getInt(savekey::kGold), 5);
    EXPECT_EQ(Prefs::getInt(savekey::kDanbapchuoi), 1);
    EXPECT_EQ(r.countNamed("Effect(Clone)"), 1);
    EXPECT_TRUE(GunRange::played(r.shot));
}

TEST(Launcher, RocketGunStartsCoolingDownAndSpendsOnlyOnHits) {
    GunRange r([](GunRange& g) { armLauncher<RocketGun>(g); });
    Prefs::setInt(savekey::kDanbapchuoi, 3);
    r.release();
    r.hold(1);  // 0.04 s after creation: the starting cooldown of 1.0 has not drained
    EXPECT_FALSE(GunRange::played(r.shot));

    // Into empty space: the shot sound, nothing spent, the cooldown left draining.
    r.release(20);
    r.hold(1);
    EXPECT_TRUE(GunRange::played(r.shot));
    EXPECT_EQ(Prefs::getInt(savekey::kDanbapchuoi), 3);
    EXPECT_LT(r.weapon->getComponent<RocketGun>()->cooldown(), 0.0f);
    EXPECT_EQ(r.countNamed("Effect(Clone)"), 0);

    // A wall is a hit: the effect, a round, the cooldown set to 1.0.
    r.wall({0, 0, 4}, {4, 4, 0.2f});
    r.release();
    r.hold(1);
    EXPECT_EQ(Prefs::getInt(savekey::kDanbapchuoi), 2);
    EXPECT_EQ(r.countNamed("Effect(Clone)"), 1);
    EXPECT_NEAR(r.weapon->getComponent<RocketGun>()->cooldown(), 1.0f - 5.0f * 0.02f, 1e-5f);
}

TEST(Launcher, EmptyRocketGunWritesZeroAndBapchuoiGunOnlyClicks) {
    {
        GunRange r([](GunRange& g) { armLauncher<RocketGun>(g); });
        Prefs::setInt(savekey::kDanbapchuoi, -2);  // a damaged count is set right
        r.wall({0, 0, 4}, {4, 4, 0.2f});
        r.release(30);
        r.hold(1);
        EXPECT_TRUE(GunRange::played(r.empty));
        EXPECT_FALSE(GunRange::played(r.shot));
        EXPECT_EQ(Prefs::getInt(savekey::kDanbapchuoi), 0);
    }
    {
        GunRange r([](GunRange& g) { armLauncher<BapchuoiGun>(g); });
        Prefs::setInt(savekey::kDanbapchuoi, -2);
        r.wall({0, 0, 4}, {4, 4, 0.2f});
        r.release();
        r.hold(1);
        EXPECT_TRUE(GunRange::played(r.empty));
        EXPECT_EQ(Prefs::getInt(savekey::kDanbapchuoi), -2);
    }
}

// Rounds bought while the gun exists count at its next shot; none is lost.
TEST(Launcher, BapchuoiGunKeepsRoundsBoughtWhileItExists) {
    Prefs::setInt(savekey::kDanbapchuoi, 0);
    GunRange r([](GunRange& g) { armLauncher<BapchuoiGun>(g); });
    EXPECT_EQ(r.weapon->getComponent<BapchuoiGun>()->roundsInHand(), 0);
    r.wall({0, 0, 4}, {4, 4, 0.2f});
    Prefs::setInt(savekey::kDanbapchuoi, 3);  // bought in the shop mid-level
    r.release();
    r.hold(1);  // its cooldown starts at 0: fires at once
    EXPECT_EQ(Prefs::getInt(savekey::kDanbapchuoi), 2);
    Prefs::setInt(savekey::kDanbapchuoi, 5);
    r.release(20);
    r.hold(1);
    EXPECT_EQ(Prefs::getInt(savekey::kDanbapchuoi), 4);
}

namespace {
struct LaserRange : GunRange {
    BeamLine* beam = nullptr;
    LazeGun* gun = nullptr;
    LaserRange() : GunRange(arm, 10.0f) {
        gun = weapon->getComponent<LazeGun>();
        beam = gun->lr.get();
    }
    static void arm(GunRange& g) {
        GameObject& line = g.scene().createObject("Beam");
        line.addComponent<MeshRenderer>();
        auto& laser = g.weapon->addComponent<LazeGun>();
        laser.lr = Ref<BeamLine>(line.addComponent<BeamLine>());
        laser.fpsCam = Ref<GameObject>(g.aim);
        laser.muzzelSpawn = Ref<GameObject>(g.muzzle);
        laser.lasereff2 = g.effect;
        laser.shootsound = Ref<AudioSource>(g.shot);
        laser.hetdansound = Ref<AudioSource>(g.empty);
    }
};
}  // namespace

// One second of beam at 30 frames per second: 30 frames of damage, 1.0 of energy.
TEST(Laser, BeamHurtsEveryFrameAndSpendsTheFrameTime) {
    LaserRange r;
    Prefs::setFloat(savekey::kDanlaser, 3.0f);
    Prefs::setInt(savekey::kLevelsunglaser, 2);
    EnemyControl& target = r.monster({0, 0, 8}, 100000.0f);
    r.release();
    r.hold(30, 1.0f / 30.0f);
    EXPECT_FLOAT_EQ(target.currentHealth(), 100000.0f - 30 * 30.0f);
    EXPECT_NEAR(Prefs::getFloat(savekey::kDanlaser), 2.0f, 1e-4f);
    EXPECT_TRUE(r.beam->shown());
    EXPECT_NEAR(glm::distance(r.beam->position(0), r.muzzle->transform().position()), 0.0f, 1e-5f);
    EXPECT_NEAR(r.beam->position(1).z, 7.6f, 1e-3f);  // the capsule's front
    EXPECT_TRUE(r.beam->gameObject().getComponent<MeshRenderer>()->enabled());
    EXPECT_EQ(r.countNamed("Effect(Clone)"), 60);  // muzzle and hit point, every frame
    r.release();
    EXPECT_FALSE(r.beam->shown());
    EXPECT_FALSE(r.beam->gameObject().getComponent<MeshRenderer>()->enabled());
}

TEST(Laser, OnlyDummieCollidersAreHurtAndMissesKeepTheEndPoints) {
    LaserRange r;
    Prefs::setFloat(savekey::kDanlaser, 3.0f);
    EnemyControl& untagged = r.monster({0, 0, 5});
    untagged.gameObject().setTag(tag::kUntagged);
    r.release();
    r.hold(3);
    EXPECT_FLOAT_EQ(untagged.currentHealth(), 1000.0f);
    glm::vec3 end = r.beam->position(1);
    r.aim->transform().setEulerAngles({0, 180, 0});  // nothing behind
    r.hold(3);
    EXPECT_TRUE(r.beam->shown());
    EXPECT_EQ(r.beam->position(1), end);
}

TEST(Laser, LastDropThenZeroAndTheEmptySoundEveryFrame) {
    LaserRange r;
    Prefs::setFloat(savekey::kDanlaser, 0.01f);
    r.hold(1);
    EXPECT_LT(Prefs::getFloat(savekey::kDanlaser), 0.0f);
    EXPECT_GT(Prefs::getFloat(savekey::kDanlaser), -0.02f);
    GunRange::played(r.empty);
    for (int i = 0; i < 2; ++i) {
        r.hold(1);
        EXPECT_EQ(Prefs::getFloat(savekey::kDanlaser), 0.0f);
        EXPECT_TRUE(GunRange::played(r.empty));
    }
}

TEST(Laser, FreeUpgradeStopsAboveTen) {
    LaserRange r;
    const struct { int before, after; } cases[] = {{0, 1}, {10, 11}, {11, 11}, {16, 16}};
    for (const auto& c : cases) {
        Prefs::setInt(savekey::kLevelsunglaser, c.before);
        r.gun->upLevelGun();
        EXPECT_EQ(Prefs::getInt(savekey::kLevelsunglaser), c.after) << c.before;
    }
}
