// Components created during a frame, by an every-frame callback or by a physics callback,
// start before the next physics step can reach them.
#include <gtest/gtest.h>

#include <functional>

#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "tests/support/TestWorld.h"

namespace {
// Notes whether its start ran before the first trigger entry reached it.
struct Probe : Component {
    bool started = false;
    int triggers = 0;
    int startedBeforeTrigger = -1;  // -1: no trigger yet
    long startFrame = -1;
    void start() override {
        started = true;
        startFrame = Time::frameCount();
    }
    void onTriggerEnter(Collider&) override {
        if (triggers++ == 0) startedBeforeTrigger = started ? 1 : 0;
    }
};

// Runs a callback once, from update or from the first trigger entry.
struct Spawner : Component {
    std::function<void()> spawn;
    bool fromTrigger = false;
    long spawnFrame = -1;
    void update() override {
        if (!fromTrigger) fire();
    }
    void onTriggerEnter(Collider&) override {
        if (fromTrigger) fire();
    }
    void fire() {
        if (!spawn) return;
        spawnFrame = Time::frameCount();
        std::exchange(spawn, nullptr)();
    }
};

GameObject& sphere(Scene& s, const char* name, glm::vec3 at, bool trigger) {
    GameObject& o = s.createObject(name);
    o.transform().setPosition(at);
    auto& c = o.addComponent<SphereCollider>();
    c.radius = 0.5f;
    c.isTrigger = trigger;
    return o;
}
}  // namespace

TEST(FrameOrder, ComponentsCreatedDuringAFrameStartBeforeTheNextPhysicsStep) {
    for (bool fromTrigger : {false, true}) {
        SCOPED_TRACE(fromTrigger ? "created in a trigger callback" : "created in update");
        Probe* drop = nullptr;
        Spawner* spawner = nullptr;
        TestWorld w([&](Scene& s) {
            GameObject& body = sphere(s, "Body", {0, 0, 0}, false);
            body.addComponent<Rigidbody>().useGravity = false;
            spawner = &body.addComponent<Spawner>();
            spawner->fromTrigger = fromTrigger;
            if (fromTrigger) sphere(s, "Zone", {0, 0, 0}, true);
            spawner->spawn = [&s, &drop] {
                // Over the body, so the very next step reports the entry.
                drop = &sphere(s, "Drop", {0, 0, 0.2f}, true).addComponent<Probe>();
            };
        });
        // Three physics steps a frame: a drop made in the first step's callbacks meets the
        // second step within the same frame.
        w.frames(3, 0.06f);
        ASSERT_NE(drop, nullptr);
        EXPECT_EQ(drop->triggers, 1);
        EXPECT_EQ(drop->startedBeforeTrigger, 1);
        if (fromTrigger) {
            EXPECT_EQ(drop->startFrame, spawner->spawnFrame);
        }
    }
}
