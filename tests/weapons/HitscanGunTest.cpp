#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <string>

#include "tests/weapons/GunRange.h"
#include "vocab/SaveKeys.h"
#include "weapons/AKgun.h"
#include "weapons/ShootingRaycats.h"

namespace {
ShootingRaycats* pistolIn(GunRange& r) {
    return r.weapon->getComponent<ShootingRaycats>();
}

void armPistol(GunRange& r, float roundsPerSecond) {
    auto& gun = r.weapon->addComponent<ShootingRaycats>();
    gun.roundsPerSecond = roundsPerSecond;
    gun.fpsCam = Ref<GameObject>(r.aim);
    gun.muzzelFlash = r.flashes;
    gun.muzzelSpawn = Ref<GameObject>(r.muzzle);
    gun.shootsound = Ref<AudioSource>(r.shot);
    gun.hetdansound = Ref<AudioSource>(r.empty);
}
}  // namespace

// One shot per press; a press during the cooldown is lost even if held past it; the next
// press after the cooldown (1.0 drained at 2 per second: 0.5 s) fires again.
TEST(Pistol, FiresOncePerPressAndLosesPressesDuringTheCooldown) {
    GunRange r([](GunRange& g) { armPistol(g, 2.0f); });
    Prefs::setInt(savekey::kDansungluc, 10);
    EnemyControl& target = r.monster({0, 0, 6});
    r.release();

    r.hold(40);  // 0.8 s held: one shot only
    EXPECT_EQ(Prefs::getInt(savekey::kDansungluc), 9);
    EXPECT_FLOAT_EQ(target.currentHealth(), 990.0f);
    EXPECT_TRUE(GunRange::played(r.shot));

    r.release();
    r.hold(1);  // cooldown long drained: fires
    EXPECT_EQ(Prefs::getInt(savekey::kDansungluc), 8);
    r.release();
    r.hold(40);  // pressed 0.04 s after the shot: lost, and holding does not bring it back
    EXPECT_EQ(Prefs::getInt(savekey::kDansungluc), 8);
    EXPECT_FLOAT_EQ(target.currentHealth(), 980.0f);
}

TEST(Pistol, DamageGrowsWithTheUpgradeLevelAndMissesStillSpend) {
    GunRange r([](GunRange& g) { armPistol(g, 5.0f); });
    Prefs::setInt(savekey::kDansungluc, 5);
    Prefs::setInt(savekey::kLevelsungluc, 4);
    EnemyControl& target = r.monster({0, 0, 6});
    r.release();
    r.hold(1);
    EXPECT_FLOAT_EQ(target.currentHealth(), 1000.0f - 22.0f);

    // A wall in front takes the shot: no damage, the round is spent all the same.
    r.wall({0, 0, 3}, {4, 4, 0.2f});
    r.release(20);
    r.hold(1);
    EXPECT_FLOAT_EQ(target.currentHealth(), 978.0f);
    EXPECT_EQ(Prefs::getInt(savekey::kDansungluc), 3);
    // Nothing in the way at all.
    r.aim->transform().setEulerAngles({0, 180, 0});
    r.release(20);
    r.hold(1);
    EXPECT_EQ(Prefs::getInt(savekey::kDansungluc), 2);
}

TEST(Pistol, LastRoundThenOnlyTheEmptySound) {
    GunRange r([](GunRange& g) { armPistol(g, 5.0f); });
    Prefs::setInt(savekey::kDansungluc, 1);
    r.hold(1);
    EXPECT_EQ(Prefs::getInt(savekey::kDansungluc), 0);
    EXPECT_TRUE(GunRange::played(r.shot));
    for (int i = 0; i < 3; ++i) {
        r.release(20);
        GunRange::played(r.empty);
        r.hold(1);
        EXPECT_TRUE(GunRange::played(r.empty));
        EXPECT_FALSE(GunRange::played(r.shot));
        EXPECT_EQ(Prefs::getInt(savekey::kDansungluc), 0);
    }
    // The empty attempts never set the cooldown: it kept draining.
    EXPECT_LT(pistolIn(r)->cooldown(), -1.0f);
}

// The flash is one of the five, at the muzzle, turned 90 degrees about the muzzle's forward,
// attached to it, and gone once its timed removal runs out.
TEST(Pistol, MuzzleFlashIsAttachedTurnedAndRemovesItself) {
    GunRange r([](GunRange& g) { armPistol(g, 5.0f); }, 0.1f);
    Prefs::setInt(savekey::kDansungluc, 50);
    std::set<std::string> seen;
    for (int i = 0; i < 30; ++i) {
        r.hold(1);
        GameObject* flash = pistolIn(r)->lastFlash();
        ASSERT_NE(flash, nullptr);
        seen.insert(flash->name());
        EXPECT_EQ(flash->transform().parent(), &r.muzzle->transform());
        glm::quat expected = r.muzzle->transform().rotation() * Transform::fromEuler({0, 0, 90});
        EXPECT_NEAR(std::abs(glm::dot(flash->transform().rotation(), expected)), 1.0f, 1e-4f);
        EXPECT_NEAR(glm::distance(flash->transform().position(), r.muzzle->transform().position()),
                    0.0f, 1e-5f);
        r.release(10);
    }
    EXPECT_EQ(seen.size(), 5u);
    r.release(10);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(r.countNamed("Flash" + std::to_string(i) + "(Clone)"), 0);
}

// The rifle fires every frame it is held: 60 frames at 60 per second spend 60 rounds.
TEST(Rifle, FiresEveryHeldFrameWithItsOwnDamageUntilEmpty) {
    GunRange r([](GunRange& g) {
        auto& gun = g.weapon->addComponent<AKgun>();
        gun.fpsCam = Ref<GameObject>(g.aim);
        gun.muzzelFlash = g.flashes;
        gun.muzzelSpawn = Ref<GameObject>(g.muzzle);
        gun.shootsound = Ref<AudioSource>(g.shot);
        gun.hetdansound = Ref<AudioSource>(g.empty);
    });
    Prefs::setInt(savekey::kDanak, 62);
    Prefs::setInt(savekey::kLevelsungak, 2);
    EnemyControl& target = r.monster({0, 0, 20}, 100000.0f);
    r.release();
    r.hold(60, 1.0f / 60.0f);
    EXPECT_EQ(Prefs::getInt(savekey::kDanak), 2);
    EXPECT_FLOAT_EQ(target.currentHealth(), 100000.0f - 60 * 30.0f);
    r.hold(2, 1.0f / 60.0f);
    EXPECT_EQ(Prefs::getInt(savekey::kDanak), 0);
    GunRange::played(r.empty);
    r.hold(1);
    EXPECT_TRUE(GunRange::played(r.empty));
    EXPECT_EQ(Prefs::getInt(savekey::kDanak), 0);
}

// A monster killed by the pistol goes through its death: it pays its gold.
TEST(Pistol, KillingAMonsterPaysItsGold) {
    GunRange r([](GunRange& g) { armPistol(g, 10.0f); });
    Prefs::setInt(savekey::kDansungluc, 10);
    Prefs::setInt(savekey::kGold, 0);
    r.monster({0, 0, 5}, 20.0f);
    r.release();
    for (int i = 0; i < 2; ++i) {
        r.hold(1);
        r.release(10);
    }
    EXPECT_EQ(r.countNamed("Monster"), 0);
    EXPECT_EQ(Prefs::getInt(savekey::kGold), 7);
}

// Upgrade levels no shop sells neither wrap the damage negative nor heal: it is computed wide
// and clamped to 0 .. the 32-bit limit, so the top level kills at once and a negative one
// does nothing.
TEST(Rifle, ExtremeUpgradeLevelsNeitherWrapNorHeal) {
    const struct {
        int level;
        bool kills;
    } cases[] = {{std::numeric_limits<int>::min(), false},
                 {-5, false},
                 {std::numeric_limits<int>::max() - 1, true},
                 {std::numeric_limits<int>::max(), true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        GunRange r([](GunRange& g) {
            auto& gun = g.weapon->addComponent<AKgun>();
            gun.fpsCam = Ref<GameObject>(g.aim);
            gun.muzzelSpawn = Ref<GameObject>(g.muzzle);
        });
        Prefs::setInt(savekey::kDanak, 5);
        Prefs::setInt(savekey::kLevelsungak, c.level);
        Ref<EnemyControl> target(r.monster({0, 0, 20}, 1e9f));
        r.release();
        r.hold(1);
        EXPECT_EQ(Prefs::getInt(savekey::kDanak), 4);
        if (c.kills) {
            EXPECT_FALSE(target);
        } else {
            ASSERT_TRUE(target);
            EXPECT_FLOAT_EQ(target->currentHealth(), 1e9f);
        }
    }
}
