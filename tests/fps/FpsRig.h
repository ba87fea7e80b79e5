/*
 * Builds a playable first-person scene in code and steps it frame by frame. The constructor fills
 * the scene inside TestWorld's build callback and keeps plain pointers to what it made; the world
 * owns those objects, so the pointers must not outlive the rig. Tests then set input through the
 * stick, the fire button or key(), advance with frames() or tap(), and read the components. Input
 * is global state, so it is reset both before the build and when the rig goes away.
 */
#pragma once
// A small first-person rig for the tests: a floor, the body (tag "Player", layer "Player")
// with its rigid body, look component and movement, the main camera as its child with the
// bullet spawn, the second camera, a joystick and a fire button. Real physics throughout.
#include <functional>
#include <memory>
#include <string>

#include "fps/CPMouseLookScript.h"
#include "fps/JoystickFPS.h"
#include "fps/PlayerMovementScript.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SoundBank.h"
#include "platform/core/Layers.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/ui/Joystick.h"
#include "player/JoyButton.h"
#include "tests/support/TestWorld.h"
#include "vocab/GameLayers.h"
#include "vocab/Tags.h"
#include "weapons/DestroyAfterTimeParticle.h"

struct FpsRig {
    std::unique_ptr<TestWorld> world;
    Scene* scene_ = nullptr;
    GameObject* body = nullptr;
    GameObject* camera = nullptr;
    GameObject* spawn = nullptr;
    GameObject* second = nullptr;
    PlayerMovementScript* move = nullptr;
    CPMouseLookScript* look = nullptr;
    Joystick* stick = nullptr;
    JoyButton* fire = nullptr;
    // Both step sources stay null when Options::sounds is false, so check that before using them.
    AudioSource* walk = nullptr;
    AudioSource* run = nullptr;

    struct Options {
        bool floor = true;
        float floorTop = -0.9f;  // the floor's top, below the body's origin
        bool sounds = true;
    };

    // extra runs inside the scene build, after the rig exists.
    explicit FpsRig(const std::function<void(FpsRig&)>& extra = {}) : FpsRig(Options{}, extra) {}
    FpsRig(Options o, const std::function<void(FpsRig&)>& extra) {
        Input::reset();
        // Registered before the build, so that anything looking the layer up by name already finds
        // it.
        Layers::setName(layer::kPlayer, layer::kPlayerName);
        world = std::make_unique<TestWorld>([&](Scene& s) {
            // Set first because world is still null while this callback runs. That makes scene()
            // usable in extra, whereas frames(), tap() and countNamed() go through world and must
            // wait until the constructor is done.
            scene_ = &s;
            if (o.floor) {
                GameObject& floor = s.createObject("Floor");
                floor.setTag(tag::kLevelPart);
                // The box is 0.2 thick and placed by its centre, hence the 0.1: a top of -0.9 puts
                // the centre at -1.0.
                floor.transform().setPosition({0, o.floorTop - 0.1f, 0});
                floor.addComponent<BoxCollider>().size = {60, 0.2f, 60};
            }
            body = &s.createObject("Body");
            body->setTag(tag::kPlayer);
            body->setLayer(layer::kPlayer);
            auto& rb = body->addComponent<Rigidbody>();
            // Without gravity the body keeps its height, so floorTop alone sets the gap that the
            // ground ray has to cross.
            rb.useGravity = false;
            // Contacts with walls or the floor cannot tip or spin the body.
            rb.freezeRotation = true;
            auto& capsule = body->addComponent<CapsuleCollider>();
            capsule.radius = 0.3f;
            // Reaches 0.8 below the origin, which leaves 0.1 of air above the default floor.
            capsule.height = 1.6f;
            camera = &s.createObject("Main Camera", &body->transform());
            camera->setTag(tag::kMainCamera);
            camera->transform().setLocalPosition({0, 0.6f, 0});
            camera->addComponent<Camera>();
            spawn = &s.createObject("BulletSpawn", &camera->transform());
            spawn->setTag(tag::kBulletSpawn);
            spawn->transform().setLocalPosition({0, 0, 0.5f});
            second = &s.createObject("SecondCamera", &camera->transform());
            second->setTag(tag::kSecondCamera);
            second->addComponent<Camera>();
            move = &body->addComponent<PlayerMovementScript>();
            look = &body->addComponent<CPMouseLookScript>();
            if (o.sounds) {
                // Walking and running share a clip but have separate sources, so a test can tell
                // which one plays.
                walk = &body->addComponent<AudioSource>(SoundBank::get("footstep"), 1.0f, true);
                run = &body->addComponent<AudioSource>(SoundBank::get("footstep"), 1.0f, true);
                move->_walkSound = Ref<AudioSource>(walk);
                move->_runSound = Ref<AudioSource>(run);
            }
            GameObject& pad = s.createObject("Stick");
            stick = &pad.addComponent<Joystick>();
            body->addComponent<JoystickFPS>().LeftJoystick = Ref<Joystick>(stick);
            GameObject& button = s.createObject("FireButton");
            fire = &button.addComponent<JoyButton>();
            if (extra) extra(*this);
        });
    }
    ~FpsRig() { Input::reset(); }

    Scene& scene() { return *scene_; }
    // Frames as the window's event pump runs them: this frame's key edges are cleared first.
    void frames(int n, float dt = 0.02f) {
        for (int i = 0; i < n; ++i) {
            // Simulated time is n x dt: 50 default frames make 1 s. A dt of 0.04 packs two physics
            // steps of 0.02 into one frame.
            Input::beginFrame(dt);
            world->frames(1, dt);
        }
    }
    // The key stays down until released here. Its down edge is lost if frames() comes next, since
    // that clears edges before the world runs; use tap() where the edge matters.
    void key(const char* name, bool down) { Input::keyEvent(name, down); }
    // Presses a key for one frame (down edge on that frame) and lets it go.
    void tap(const char* name, float dt = 0.02f) {
        // Steps the world itself instead of calling frames(), which would clear the edge before
        // any script saw it. The tap therefore counts as a frame: tap() and then frames(47) cover
        // 48 x 0.02 = 0.96 s.
        Input::beginFrame(dt);
        key(name, true);
        world->frames(1, dt);
        key(name, false);
    }
    static TemplateRef marker(const std::string& name, float seconds = 5.0f) {
        // seconds is captured by value because the lambda can run long after marker() has
        // returned.
        return makeTemplate({name, tag::kUntagged, 0, glm::vec3(1.0f), [seconds](GameObject& o) {
                                 o.addComponent<DestroyAfterTimeParticle>().timeToDestroy = seconds;
                             }});
    }
    int countNamed(const std::string& name) const {
        int n = 0;
        for (const auto& o : world->scene().objects())
            n += o->name() == name && !o->isDestroyMarked();
        return n;
    }
};
