#pragma once
// A small shooting range for the gun tests: a fire button, an aim object at the origin
// looking along +Z (the gun's camera), a muzzle, one weapon object for the gun under test,
// shot and empty sounds, five flash templates and monsters made on demand. Real physics:
// colliders take part from the first frame's physics step.
#include <functional>
#include <memory>
#include <vector>

#include "enemies/EnemyControl.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SoundBank.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/store/Prefs.h"
#include "player/JoyButton.h"
#include "tests/support/TempStore.h"
#include "tests/support/TestWorld.h"
#include "vocab/Tags.h"
#include "weapons/DestroyAfterTimeParticle.h"

struct GunRange {
    TempStore save;
    std::unique_ptr<TestWorld> world;
    JoyButton* fire = nullptr;
    GameObject* aim = nullptr;
    GameObject* muzzle = nullptr;
    GameObject* weapon = nullptr;
    AudioSource* shot = nullptr;
    AudioSource* empty = nullptr;
    std::vector<TemplateRef> flashes;
    TemplateRef effect;
    Scene* scene_ = nullptr;

    // arm adds the gun to the weapon object and gives it its settings.
    explicit GunRange(const std::function<void(GunRange&)>& arm, float flashSeconds = 0.1f) {
        for (int i = 0; i < 5; ++i)
            flashes.push_back(marker("Flash" + std::to_string(i), flashSeconds));
        effect = marker("Effect", flashSeconds);
        world = std::make_unique<TestWorld>([&](Scene& s) {
            scene_ = &s;
            GameObject& button = s.createObject("FireButton");
            fire = &button.addComponent<JoyButton>();
            aim = &s.createObject("Aim");
            muzzle = &s.createObject("Muzzle");
            muzzle->transform().setPosition({0.2f, -0.3f, 0.5f});
            muzzle->transform().setEulerAngles({0, 30, 0});
            weapon = &s.createObject("Weapon");
            shot = &weapon->addComponent<AudioSource>(SoundBank::get("pistolShot"));
            empty = &weapon->addComponent<AudioSource>(SoundBank::get("emptyClick"));
            arm(*this);
        });
        world->frames(1);
    }

    static TemplateRef marker(const std::string& name, float seconds) {
        return makeTemplate({name, tag::kUntagged, 0, glm::vec3(1.0f), [seconds](GameObject& o) {
                                 o.addComponent<DestroyAfterTimeParticle>().timeToDestroy = seconds;
                             }});
    }

    Scene& scene() { return *scene_; }

    // A monster tagged "Dummie" with a capsule standing at a point.
    EnemyControl& monster(const glm::vec3& at, float health = 1000.0f) {
        GameObject& m = scene().createObject("Monster");
        m.setTag(tag::kDummie);
        m.transform().setPosition(at);
        auto& capsule = m.addComponent<CapsuleCollider>();
        capsule.radius = 0.4f;
        capsule.height = 1.8f;
        EnemyControl& e = m.addComponent<EnemyControl>();
        e.health = health;
        e.tienthuong = 7;
        return e;
    }
    GameObject& wall(const glm::vec3& at, const glm::vec3& size) {
        GameObject& w = scene().createObject("Wall");
        w.transform().setPosition(at);
        w.addComponent<BoxCollider>().size = size;
        return w;
    }

    // Frames of dt with the fire button held or not.
    void hold(int frames, float dt = 0.02f) {
        fire->Pressed = true;
        world->frames(frames, dt);
    }
    void release(int frames = 1, float dt = 0.02f) {
        fire->Pressed = false;
        world->frames(frames, dt);
    }
    // Whether a sound started since the last call (the sources are stopped again).
    static bool played(AudioSource* source) {
        bool p = source->isPlaying();
        source->stop();
        return p;
    }
    int countNamed(const std::string& name) const {
        int n = 0;
        for (const auto& o : world->scene().objects())
            n += o->name() == name && !o->isDestroyMarked();
        return n;
    }
};
