#include <gtest/gtest.h>

#include "content/maze/Monsters.h"
#include "enemies/EnemyControl.h"
#include "level/Maze.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "player/JoyButton.h"
#include "tests/support/GameRun.h"
#include "vocab/SaveKeys.h"
#include "vocab/Scenes.h"
#include "vocab/Tags.h"
#include "weapons/SwitchGun.h"

using mazecontent::MonsterKind;

namespace {
// The real maze level in its preview (monsters stand still), with the cross walls of the
// first row removed: a straight corridor ahead of the character, which faces +x.
struct Corridor {
    GameRun game;
    Engine& engine = game.engine();
    Scene* scene = nullptr;
    JoyButton* fire = nullptr;

    Corridor() {
        Prefs::setInt(savekey::kLevelnow, 1);
        Prefs::setInt(savekey::kDansungluc, 50);
        scene = &game.open(scene::kMazeLevel, 5);
        engine.frame(0.02f);
        for (GameObject* m : scene->findGameObjectsWithTag(tag::kDummie)) scene->destroy(*m);
        for (GameObject* w : scene->findGameObjectsWithTag(tag::kLevelPart)) {
            glm::vec3 p = w->transform().position();
            if (p.x > 0.5f && p.x < 12.0f && std::abs(p.z) < 0.5f) scene->destroy(*w);
        }
        fire = scene->findObjectOfType<JoyButton>();
        engine.runFrames(2, 0.02f);
    }
    EnemyControl& place(MonsterKind kind, float ahead) {
        GameObject& m = scene->instantiate(*mazecontent::monster(kind), {ahead, 0.05f, 0.0f},
                                           glm::quat(1, 0, 0, 0));
        engine.runFrames(2, 0.02f);
        return *m.getComponent<EnemyControl>();
    }
    void shoot() {
        fire->Pressed = true;
        engine.frame(0.02f);
        fire->Pressed = false;
        engine.runFrames(20, 0.02f);  // past the pistol's cooldown
    }
};
}  // namespace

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
