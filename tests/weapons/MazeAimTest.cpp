#include <gtest/gtest.h>

#include "level/Maze.h"
#include "tests/weapons/MazeCorridor.h"
#include "weapons/SwitchGun.h"

using mazecontent::MonsterKind;

// The shot ray from the follow camera passes over the character and sinks through monster
// height ahead of it until it meets the floor about six units ahead: each kind is hit where
// it comes at the player. Slimes are low: they are hit only from about four units on.
TEST(MazeAim, PistolHitsMonstersAheadInTheCorridor) {
    const struct {
        MonsterKind kind;
        float ahead;
    } cases[] = {
        {MonsterKind::Zombie, 0.9f}, {MonsterKind::Zombie, 3.5f}, {MonsterKind::Ghost, 0.9f},
        {MonsterKind::Ghost, 3.0f},  {MonsterKind::Bat, 0.9f},    {MonsterKind::Boss, 1.2f},
        {MonsterKind::Boss, 3.5f},   {MonsterKind::Slime, 4.0f},  {MonsterKind::Slime, 5.5f}};
    for (const auto& c : cases) {
        Corridor level;
        ASSERT_NE(level.scene->findObjectOfType<SwitchGun>(), nullptr);
        EnemyControl& target = level.place(c.kind, c.ahead);
        float before = target.currentHealth();
        int rounds = Prefs::getInt(savekey::kDansungluc);
        level.shoot();
        EXPECT_EQ(Prefs::getInt(savekey::kDansungluc), rounds - 1);
        EXPECT_FLOAT_EQ(target.currentHealth(), before - 10.0f)
            << static_cast<int>(c.kind) << " at " << c.ahead;
    }
}
