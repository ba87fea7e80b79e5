/*
 * Runs one freeze-and-resume scenario for each gun in a table, each time in a fresh corridor with
 * a zombie three units ahead. Ammo and health are read once before the freeze, and both halves
 * compare against those same readings, so the second half shows the hold could have fired.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/core/Time.h"
#include "tests/weapons/MazeCorridor.h"
#include "weapons/SwitchGun.h"

using mazecontent::MonsterKind;

// With time standing still (the shop open, or the pause card), holding fire with any of the
// four guns spends nothing and hurts nothing; once time runs again the same hold does.
TEST(MazePausedGuns, NoGunFiresAndNoBeamHurtsWhileTimeStandsStill) {
    const struct {
        // Selects the gun on the selector; the frames run inside place() let that choice take
        // effect.
        const char* gun;
        void (SwitchGun::*choose)();
        std::function<float()> ammo;
    } guns[] = {
        {"pistol", &SwitchGun::sungluc,
         [] { return static_cast<float>(Prefs::getInt(savekey::kDansungluc)); }},
        {"rifle", &SwitchGun::sungAK,
         [] { return static_cast<float>(Prefs::getInt(savekey::kDanak)); }},
        {"launcher", &SwitchGun::sungbapchuoi,
         [] { return static_cast<float>(Prefs::getInt(savekey::kDanbapchuoi)); }},
        {"laser", &SwitchGun::laser, [] { return Prefs::getFloat(savekey::kDanlaser); }},
    };
    for (const auto& g : guns) {
        SCOPED_TRACE(g.gun);
        Corridor level;
        // The pistol needs no stock here because Corridor already stores 50 rounds for it.
        Prefs::setInt(savekey::kDanak, 50);
        Prefs::setInt(savekey::kDanbapchuoi, 3);
        Prefs::setFloat(savekey::kDanlaser, 5.0f);
        (level.scene->findObjectOfType<SwitchGun>()->*g.choose)();
        EnemyControl& target = level.place(MonsterKind::Zombie, 3.0f);
        // Turns false once the zombie is destroyed, so the checks below test it before reading
        // health through target.
        Ref<GameObject> monster(target.gameObject());
        level.engine.runFrames(70, 0.02f);  // the launcher's first cooldown drains
        float ammo = g.ammo(), health = target.currentHealth();

        Time::setTimeScale(0.0f);
        level.fire->Pressed = true;
        level.engine.runFrames(10, 0.02f);
        // Letting go while still frozen makes the later hold a new press, which the pistol needs
        // for each shot.
        level.fire->Pressed = false;
        level.engine.runFrames(2, 0.02f);
        EXPECT_EQ(g.ammo(), ammo);
        EXPECT_TRUE(monster && target.currentHealth() == health) << "hurt while frozen";

        Time::setTimeScale(1.0f);
        level.fire->Pressed = true;
        level.engine.runFrames(3, 0.02f);
        level.fire->Pressed = false;
        level.engine.runFrames(2, 0.02f);
        EXPECT_LT(g.ammo(), ammo);
        EXPECT_TRUE(!monster || target.currentHealth() < health);
    }
}
