/*
 * Drives a tank-controlled character through a small physics world and checks its grounding,
 * speed, glide, pause, win contact and sounds, then checks the follow camera on its own. Character
 * tests build an Arena, let some frames pass so the capsule settles, and then write Vinput or
 * Hinput directly between frames in place of a real stick. Results are read back from the
 * character's fields, its position or the saved preferences. Preferences, held keys and the time
 * scale reach beyond a single object, so tests set them in a deliberate order and put keys and
 * time scale back.
 */
#include <gtest/gtest.h>

#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "player/CameraFollowRotate.h"
#include "player/Footsteps.h"
#include "player/SimpleCharacterControl.h"
#include "player/Third3dcontrol.h"
#include "tests/support/TempStore.h"
#include "tests/support/TestWorld.h"
#include "vocab/GameLayers.h"
#include "vocab/SaveKeys.h"
#include "vocab/Tags.h"

namespace {
// The box is centred on the given position, so a face lies half the size away from it. With
// trigger set it reports overlaps but blocks nothing.
GameObject& box(Scene& s, const char* name, const char* tag, glm::vec3 at, glm::vec3 size,
                bool trigger = false) {
    GameObject& o = s.createObject(name);
    o.setTag(tag);
    o.transform().setPosition(at);
    auto& c = o.addComponent<BoxCollider>();
    c.size = size;
    c.isTrigger = trigger;
    return o;
}

// Holds just the "Grounded" parameter that the tests read back, plus one state with no
// transitions.
std::shared_ptr<const AnimatorController> groundedController() {
    auto c = std::make_shared<AnimatorController>();
    c->addBool("Grounded");
    c->addLayer("Base").addState("Idle");
    return c;
}

// A floor, a character on it facing +x, and whatever the test adds.
struct Arena {
    // Declared before the world, so it is built first and destroyed last: the world never outlives
    // the store.
    TempStore save;
    std::unique_ptr<TestWorld> world;
    // Both pointers are filled in by the build callback and point at components in the world's
    // scene, so they are valid only while the world lives.
    SimpleCharacterControl* character = nullptr;
    Animator* animator = nullptr;

    // Extra objects come from the first callback, saved values from the second. The build callback
    // captures its surroundings by reference, so it has to run before this constructor returns.
    explicit Arena(const std::function<void(Scene&)>& extra = {},
                   const std::function<void()>& prefs = {}) {
        // Saved values go in before the world exists, so that components find them when they
        // start.
        if (prefs) prefs();
        world = std::make_unique<TestWorld>([&](Scene& s) {
            // Centred at -0.05 and 0.1 thick, the floor has its top at y = 0.
            box(s, "Floor", tag::kFloor, {0, -0.05f, 0}, {40, 0.1f, 40});
            GameObject& p = s.createObject("Character");
            p.setTag(tag::kPlayer);
            p.setLayer(layer::kPlayer);
            p.transform().setPosition({0, 0.02f, 0});
            p.transform().setEulerAngles({0, 90, 0});
            auto& capsule = p.addComponent<CapsuleCollider>();
            capsule.radius = 0.3f;
            capsule.height = 1.6f;
            // Half the height of 1.6, which puts the capsule's bottom at the object's origin:
            // position().y is the height of the feet.
            capsule.center = {0, 0.8f, 0};
            p.addComponent<Rigidbody>().freezeRotation = true;
            animator = &p.addComponent<Animator>(groundedController());
            character = &p.addComponent<SimpleCharacterControl>();
            character->m_controlMode = ControlMode::Tank;
            character->m_animator = Ref<Animator>(animator);
            // Runs last so that a test can find the finished character by its tag and add
            // components to it.
            if (extra) extra(s);
        });
    }
    glm::vec3 position() const { return character->transform().position(); }
    // Steps of 0.02 s: 50 frames make one second.
    void frames(int n) { world->frames(n, 0.02f); }
};
}  // namespace

TEST(Character, StandsOnTheFloorThroughRealContacts) {
    Arena a;
    a.frames(30);
    EXPECT_TRUE(a.character->m_isGrounded);
    EXPECT_EQ(a.character->groundColliders().size(), 1u);
    EXPECT_TRUE(a.animator->getBool("Grounded"));
    EXPECT_NEAR(a.position().y, 0.0f, 0.05f);
    EXPECT_FALSE(a.character->winPanel);
}

// A bought level of 3 lifts the stored 0.2 to 2.6 within the first frame.
TEST(Character, StartWritesTheSpeedWithWhatWasBought) {
    Arena a({}, [] {
        Prefs::setInt(savekey::kLevelspeed, 3);
        Prefs::setFloat(savekey::kMinspeed, 0.2f);
    });
    a.frames(1);
    EXPECT_FLOAT_EQ(Prefs::getFloat(savekey::kMinspeed), 2.6f);
}

// At 2 units per second for 2 s the four cases travel 4, 1.32, -2.64 and -2.64 units: shift slows
// walking forwards but changes nothing backwards.
TEST(Character, TankDriveSpeedsAndTurning) {
    struct Case {
        float v;
        bool shift;
        float expected;  // distance along +x after 2 s at full smoothing, per unit of speed
    } cases[] = {
        {1.0f, false, 1.0f}, {1.0f, true, 0.33f}, {-1.0f, false, -0.66f}, {-1.0f, true, -0.66f}};
    for (const Case& c : cases) {
        Arena a;
        a.frames(10);
        a.character->m_interpolation = 1000.0f;  // no glide, so distance is speed * time
        float x0 = a.position().x;
        if (c.shift) Input::keyEvent("LeftShift", true);
        for (int i = 0; i < 100; ++i) {
            a.character->Vinput = c.v;
            a.frames(1);
        }
        // Key state is shared by the whole process, so a key left down would carry over into the
        // next case.
        Input::keyEvent("LeftShift", false);
        EXPECT_NEAR(a.position().x - x0, 2.0f * 2.0f * c.expected, 0.12f)
            << c.v << " shift " << c.shift;
    }
    Arena turn;
    turn.frames(5);
    // Start writes this same key, so the zero is stored only after the first frames have run.
    Prefs::setFloat(savekey::kMinspeed, 0.0f);
    turn.character->m_interpolation = 1000.0f;
    glm::vec3 start = turn.position();
    for (int i = 0; i < 25; ++i) {  // 0.5 s at 200 deg/s: 100 degrees to the right
        turn.character->Hinput = 1.0f;
        turn.frames(1);
    }
    EXPECT_NEAR(glm::distance(turn.position(), start), 0.0f, 0.02f);
    // The 90 degrees it starts with plus the 100 turned.
    EXPECT_NEAR(turn.character->transform().eulerAngles().y, 190.0f, 3.0f);
}

// Let go of the stick, the character glides on and turns on a little, then stands exactly
// still (so the camera behind it and the lights it carries rest too) well before its glide
// would fade below what a float shows.
TEST(Character, GlidesToAnExactStopAfterTheStickIsLetGo) {
    // Keeps the default m_interpolation, since the glide is what is tested. The comparisons after
    // the second wait are exact on purpose: a remaining drift, however small, must fail.
    Arena a;
    a.frames(10);
    for (int i = 0; i < 30; ++i) {
        a.character->Vinput = 1.0f;
        a.character->Hinput = 0.5f;
        a.frames(1);
    }
    a.character->Vinput = a.character->Hinput = 0.0f;
    const glm::vec3 released = a.position();
    a.frames(45);
    const glm::vec3 p = a.position();
    const glm::quat q = a.character->transform().rotation();
    EXPECT_GT(glm::distance(p, released), 0.1f) << "it glides after the stick is let go";
    a.frames(60);
    EXPECT_EQ(a.position(), p);
    EXPECT_EQ(a.character->transform().rotation(), q);
    EXPECT_EQ(a.character->m_currentV, 0.0f);
    EXPECT_EQ(a.character->m_currentH, 0.0f);
}

// Vinput stays at 1 throughout the pause, so only the time scale can hold the character and its
// smoothed input still.
TEST(Character, ShopPauseFreezesMovementAndSmoothing) {
    Arena a;
    a.frames(10);
    a.character->Vinput = 1.0f;
    a.frames(5);
    float v = a.character->m_currentV;
    glm::vec3 p = a.position();
    Time::setTimeScale(0.0f);
    a.frames(20);
    EXPECT_FLOAT_EQ(a.character->m_currentV, v);
    EXPECT_NEAR(glm::distance(a.position(), p), 0.0f, 1e-4f);
    Time::setTimeScale(1.0f);
}

TEST(Character, TouchingTheExitWinsEvenFromTheSideButATriggerDoesNot) {
    Arena a([](Scene& s) {
        box(s, "ExitTrigger", tag::kKhobau, {1.5f, 0.75f, 0}, {0.5f, 1.5f, 2}, true);
        box(s, "Exit", tag::kKhobau, {4.0f, 0.75f, 0}, {0.5f, 1.5f, 2});
    });
    a.frames(10);
    // Sixty frames are 1.2 s, at most about 2.4 units at this speed, which still clears the
    // trigger's far face at 1.75.
    for (int i = 0; i < 60 && a.position().x < 2.5f; ++i) {
        a.character->Vinput = 1.0f;
        a.frames(1);
    }
    ASSERT_GT(a.position().x, 2.0f);  // walked through the trigger
    EXPECT_FALSE(a.character->winPanel);
    for (int i = 0; i < 100 && !a.character->winPanel; ++i) {
        a.character->Vinput = 1.0f;
        a.frames(1);
    }
    EXPECT_TRUE(a.character->winPanel);
    // The exit's near face is at x = 3.75.
    EXPECT_LT(a.position().x, 4.0f - 0.25f);  // the exit is solid
}

// The gift spans x from 1.5 to 2.5. The first ten frames, spent standing clear of it, show that
// the sound does not play by itself.
TEST(Character, JoystickFeedAndTheArrivalSound) {
    AudioSource* chime = nullptr;
    Arena a([&](Scene& s) {
        box(s, "Gift", tag::kGift, {2.0f, 0.8f, 0}, {1, 1.6f, 2}, true);
        GameObject* p = s.findWithTag(tag::kPlayer);
        auto& feed = p->addComponent<Third3dcontrol>();
        chime = &p->addComponent<AudioSource>();
        auto clip = std::make_shared<AudioClip>();
        clip->samples.assign(static_cast<size_t>(clip->sampleRate), 0.0f);  // one second
        chime->clip = clip;
        feed.music = Ref<AudioSource>(chime);
    });
    a.frames(10);
    EXPECT_FALSE(chime->isPlaying());
    for (int i = 0; i < 60 && !chime->isPlaying(); ++i) {
        a.character->Vinput = 1.0f;
        a.frames(1);
    }
    EXPECT_TRUE(chime->isPlaying());
}

TEST(Character, FootstepsWhileWalkingAndNoneStanding) {
    Footsteps* steps = nullptr;
    Arena a([&](Scene& s) {
        GameObject* p = s.findWithTag(tag::kPlayer);
        steps = &p->addComponent<Footsteps>();
        auto& source = p->addComponent<AudioSource>();
        // An empty clip is enough, because the test counts steps and does not ask whether the
        // source is playing.
        source.clip = std::make_shared<AudioClip>();
        steps->step = Ref<AudioSource>(source);
    });
    a.frames(50);  // standing a second
    EXPECT_EQ(steps->stepsTaken(), 0);
    for (int i = 0; i < 100; ++i) {  // two seconds at full speed: a step every 0.42 s
        a.character->Vinput = 1.0f;
        a.frames(1);
    }
    // Two seconds at 0.42 s a step give 4.76, and the range leaves room for the slower start and
    // the timing of the first step.
    EXPECT_GE(steps->stepsTaken(), 4);
    EXPECT_LE(steps->stepsTaken(), 6);
}

TEST(FollowCamera, OffsetInTheTargetsAxesOrTheWorlds) {
    TestWorld world;
    Scene& s = world.scene();
    GameObject& target = s.createObject("Target");
    target.transform().setPosition({1, 0, 1});
    target.transform().setEulerAngles({0, 90, 0});
    target.transform().setLocalScale(glm::vec3(2.0f));
    GameObject& cam = s.createObject("Camera");
    auto& follow = cam.addComponent<CameraFollowRotate>();
    follow.target = Ref<GameObject>(target);
    follow.offsetPosition = {0, 1, -2};
    // Called directly, so the camera is placed without running a frame. The offset (0, 1, -2)
    // doubles to (0, 2, -4), the 90 degree turn makes it (-4, 2, 0), and adding the target's (1,
    // 0, 1) gives (-3, 2, 1).
    follow.Refresh();
    // Behind the target, which faces +x, and scaled by it.
    EXPECT_NEAR(glm::distance(cam.transform().position(), glm::vec3(-3, 2, 1)), 0.0f, 1e-4f);
    EXPECT_GT(glm::dot(cam.transform().forward(), glm::vec3(1, 0, 0)), 0.8f);
    // In world space neither the target's turn nor its scale applies: (1, 0, 1) plus (0, 1, -2) is
    // (1, 1, -1).
    follow.offsetPositionSpace = OffsetSpace::World;
    follow.Refresh();
    EXPECT_NEAR(glm::distance(cam.transform().position(), glm::vec3(1, 1, -1)), 0.0f, 1e-4f);
    follow.target.reset();
    // The capture has to exist before Refresh runs, or the message would be missed.
    LogCapture log;
    follow.Refresh();
    EXPECT_TRUE(log.contains("Missing target ref !"));
}
