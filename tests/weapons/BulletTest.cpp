#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "tests/weapons/GunRange.h"
#include "vocab/Tags.h"
#include "weapons/BulletScript.h"
#include "weapons/Shooting.h"

namespace {
struct BulletKit {
    TemplateRef decal = GunRange::marker("WallMark", 5.0f);
    TemplateRef blood = GunRange::marker("Blood", 5.0f);

    TemplateRef bullet(bool withDecal) const {
        TemplateRef d = withDecal ? decal : nullptr;
        TemplateRef b = blood;
        return makeTemplate({"Bullet", tag::kUntagged, 0, glm::vec3(1.0f), [d, b](GameObject& o) {
                                 auto& s = o.addComponent<BulletScript>();
                                 s.decalHitWall = d;
                                 s.bloodEffect = b;
                                 s.floatInfrontOfWall = 0.05f;
                             }});
    }
};

Shooting& armShooting(GunRange& r, const TemplateRef& bullet) {
    auto& gun = r.weapon->addComponent<Shooting>();
    gun.roundsPerSecond = 50.0f;
    gun.bullet = bullet;
    gun.bulletSpawnPlace = Ref<GameObject>(r.aim);
    gun.muzzelFlash = r.flashes;
    gun.muzzelSpawn = Ref<GameObject>(r.muzzle);
    return gun;
}
}  // namespace

// Twenty rounds by default: the 21st press creates no bullet and no flash.
TEST(Shooting, TwentyShotsThenSilent) {
    BulletKit kit;
    Shooting* gun = nullptr;
    GunRange r([&](GunRange& g) { gun = &armShooting(g, kit.bullet(true)); });
    for (int i = 0; i < 20; ++i) {
        r.hold(1);
        r.release(2);
    }
    EXPECT_EQ(gun->bulletsInGun, 0.0f);
    ASSERT_NE(gun->lastFlash(), nullptr);
    EXPECT_EQ(gun->lastFlash()->transform().parent(), &r.muzzle->transform());
    r.release(10);  // every bullet and flash has expired
    r.hold(1);
    EXPECT_EQ(r.countNamed("Bullet(Clone)"), 0);
    EXPECT_EQ(gun->lastFlash(), nullptr);
}

// A hit on a "LevelPart" wall leaves one wall mark standing off the surface and the bullet is
// gone that frame; on a "Dummie" monster a blood effect, and no damage.
TEST(Bullet, MarksWallsAndBleedsMonstersWithoutDamage) {
    BulletKit kit;
    LogCapture log;
    GunRange r([&](GunRange& g) { armShooting(g, kit.bullet(true)); });
    r.wall({0, 0, 4}, {4, 4, 0.2f}).setTag(tag::kLevelPart);
    r.release();
    r.hold(1);
    r.release(1);
    EXPECT_EQ(r.countNamed("Bullet(Clone)"), 0);
    ASSERT_EQ(r.countNamed("WallMark(Clone)"), 1);
    GameObject* mark = r.scene().find("WallMark(Clone)");
    EXPECT_NEAR(mark->transform().position().z, 3.9f - 0.05f, 1e-3f);
    EXPECT_NEAR(glm::dot(mark->transform().forward(), glm::vec3(0, 0, -1)), 1.0f, 1e-3f);
    EXPECT_TRUE(log.contains(tag::kLevelPart));

    GunRange m([&](GunRange& g) { armShooting(g, kit.bullet(true)); });
    EnemyControl& monster = m.monster({0, 0, 5});
    m.release();
    m.hold(1);
    m.release(1);
    EXPECT_EQ(m.countNamed("Blood(Clone)"), 1);
    EXPECT_EQ(m.countNamed("WallMark(Clone)"), 0);
    EXPECT_FLOAT_EQ(monster.currentHealth(), 1000.0f);
}

// Without a wall mark the bullet places nothing, not even blood on a monster; a bullet that
// hits nothing lives 0.1 s from its first frame step.
TEST(Bullet, NoWallMarkPlacesNothingAndAMissExpiresAfterATenth) {
    BulletKit kit;
    GunRange r([&](GunRange& g) { armShooting(g, kit.bullet(false)); });
    r.monster({0, 0, 5});
    r.release();
    r.hold(1);
    r.release(1);
    EXPECT_EQ(r.countNamed("Blood(Clone)"), 0);
    EXPECT_EQ(r.countNamed("Bullet(Clone)"), 0);

    GunRange miss([&](GunRange& g) { armShooting(g, kit.bullet(true)); });
    miss.release();
    miss.hold(1);  // the bullet is created in this frame's update, after its first step ran?
    const bool aliveAfterShot = miss.countNamed("Bullet(Clone)") == 1;
    EXPECT_TRUE(aliveAfterShot);
    miss.release(4);  // about 0.08 s after its first step
    EXPECT_EQ(miss.countNamed("Bullet(Clone)"), 1);
    miss.release(3);
    EXPECT_EQ(miss.countNamed("Bullet(Clone)"), 0);
}

TEST(Bullet, EffectsRemoveThemselvesAfterTheirTime) {
    GunRange r([](GunRange&) {});
    GameObject& fx =
        r.scene().instantiate(*GunRange::marker("Fx", 0.8f), glm::vec3(0), glm::quat(1, 0, 0, 0));
    Ref<GameObject> handle(&fx);
    r.release(39);  // 0.78 s
    EXPECT_TRUE(handle);
    r.release(3);
    EXPECT_FALSE(handle);
}
