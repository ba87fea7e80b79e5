#include <gtest/gtest.h>

#include "level/Maze.h"
#include "platform/physics/BoxCollider.h"
#include "tests/weapons/MazeCorridor.h"
#include "weapons/SwitchGun.h"

using mazecontent::MonsterKind;

// Every kind is hit from its strike distance out to 10 units ahead: the follow camera's ray
// alone would pass over a slime at the feet and under a bat close by, so a monster in the band
// ahead of the character draws the shot (the aim assist).
TEST(MazeAim, EveryKindIsHitFromItsStrikeDistanceOutToTen) {
    const MonsterKind kinds[] = {MonsterKind::Zombie, MonsterKind::Slime, MonsterKind::Ghost,
                                 MonsterKind::Bat, MonsterKind::Boss};
    for (MonsterKind kind : kinds) {
        const float strike = mazecontent::tuning(kind).strikeDistance;
        Corridor level;
        for (float ahead : {strike, 2.0f, 3.0f, 4.0f, 6.0f, 8.0f, 10.0f}) {
            SCOPED_TRACE(std::string(mazecontent::tuning(kind).name) + " at " +
                         std::to_string(ahead));
            EnemyControl& target = level.place(kind, ahead);
            float before = target.currentHealth();
            int rounds = Prefs::getInt(savekey::kDansungluc);
            level.shoot();
            EXPECT_EQ(Prefs::getInt(savekey::kDansungluc), rounds - 1);
            EXPECT_FLOAT_EQ(target.currentHealth(), before - 10.0f);
            level.scene->destroy(target.gameObject());
            level.engine.frame(0.02f);
        }
    }
}

// The help never shoots through a wall: a slime behind one is not hit, the wall takes it.
TEST(MazeAim, AMonsterBehindAWallIsNotHit) {
    Corridor level;
    GameObject& wall = level.scene->createObject("Wall");
    wall.transform().setPosition({3.0f, 0.75f, 0.0f});
    wall.addComponent<BoxCollider>().size = {0.12f, 1.5f, 2.5f};
    EnemyControl& target = level.place(MonsterKind::Slime, 4.0f);
    float before = target.currentHealth();
    level.shoot();
    EXPECT_FLOAT_EQ(target.currentHealth(), before);
}
