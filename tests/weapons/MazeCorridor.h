#pragma once
// The real maze level in its preview (monsters stand still), with the cross walls of the
// first row removed: a straight corridor ahead of the character, which faces +x.
#include <cmath>

#include "content/maze/Monsters.h"
#include "enemies/EnemyControl.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "player/JoyButton.h"
#include "tests/support/GameRun.h"
#include "vocab/SaveKeys.h"
#include "vocab/Scenes.h"
#include "vocab/Tags.h"

struct Corridor {
    GameRun game;
    Engine& engine = game.engine();
    Scene* scene = nullptr;
    JoyButton* fire = nullptr;

    explicit Corridor(const WindowConfig& window = GameRuntime::headless()) : game(window) {
        Prefs::setInt(savekey::kLevelnow, 1);
        Prefs::setInt(savekey::kDansungluc, 50);
        scene = &game.open(scene::kMazeLevel, 5);
        engine.frame(0.02f);
        for (GameObject* m : scene->findGameObjectsWithTag(tag::kDummie)) scene->destroy(*m);
        for (GameObject* w : scene->findGameObjectsWithTag(tag::kLevelPart)) {
            glm::vec3 p = w->transform().position();
            if (p.x > 0.5f && p.x < 12.0f && std::abs(p.z) < 0.5f) scene->destroy(*w);
        }
        fire = scene->findObjectOfType<JoyButton>(true);  // hidden over the preview
        engine.runFrames(2, 0.02f);
    }
    EnemyControl& place(mazecontent::MonsterKind kind, float ahead) {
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
