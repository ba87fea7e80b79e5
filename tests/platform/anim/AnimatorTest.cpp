/*
 * Drives the animator's state machine through parameters and time, then reads back the current
 * state, the time spent in it and the pose. One shared controller serves the tests that need a
 * scene, where frames advance the clock 0.02 s at a time; the comparison and layer tests build
 * small controllers and step a bare animator by hand. The controller must have its parameters,
 * layers and states in place before transitions name them. The time scale is global, so the test
 * that stops it also puts it back.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "tests/support/TestWorld.h"

namespace {
// Idle <-> Run on Speed, a strike from any state on a trigger that plays 0.5 s and returns.
std::shared_ptr<AnimatorController> monsterController() {
    auto c = std::make_shared<AnimatorController>();
    c->addFloat("Speed");
    c->addTrigger("Attack");
    c->addBool("Dead");
    auto& base = c->addLayer("Base");
    base.addState("Idle");
    base.addState("Run", 0.8f);
    // The false makes the state play once, so its normalized time can run up to the exit at 1.0;
    // Run above loops by default.
    base.addState("Attack", 0.5f, false);
    base.addState("Die", 1.0f, false);
    base.addAnyTransition("Die").when("Dead");
    base.addTransition("Idle", "Run").when("Speed", Condition::Greater, 0.1f);
    // Both comparisons are strict, so at exactly 0.1 neither transition fires and the current
    // state stays.
    base.addTransition("Run", "Idle").when("Speed", Condition::Less, 0.1f);
    base.addAnyTransition("Attack").when("Attack");
    base.addTransition("Attack", "Idle").afterExitTime(1.0f).blend(0.1f);
    return c;
}

struct World {
    // Declared before the world, because the world's constructor runs the lambda that fills it;
    // the other way round, its own initialization would come later and wipe the reference.
    Ref<Animator> animator;
    TestWorld world{[this](Scene& s) {
        animator = &s.createObject("Monster").addComponent<Animator>(monsterController());
    }};
};
}  // namespace

TEST(Animator, ConditionsTriggersAndExitTimesMoveTheState) {
    World w;
    Animator& a = *w.animator;
    EXPECT_EQ(a.currentStateName(), "Idle");
    w.world.frames(1);
    EXPECT_EQ(a.currentStateName(), "Idle");

    a.setFloat("Speed", 2.0f);
    w.world.frames(1);
    EXPECT_TRUE(a.isInState("Run"));

    // The trigger fires the any-state transition once and is consumed by it: the strike
    // plays on instead of restarting every frame.
    a.setTrigger("Attack");
    w.world.frames(1);
    EXPECT_EQ(a.currentStateName(), "Attack");
    w.world.frames(10);  // 0.2 s
    EXPECT_EQ(a.currentStateName(), "Attack");
    // The frame that entered Attack left its time at 0, so ten frames give 0.2 s of a 0.5 s state,
    // which is 0.4.
    EXPECT_NEAR(a.normalizedTime(), 0.4f, 1e-4f);
    AnimatorPose p = a.pose();
    EXPECT_EQ(p.previousState, "Run");
    EXPECT_NEAR(p.time, 0.2f, 1e-4f);

    w.world.frames(14);  // 0.48 s
    EXPECT_EQ(a.currentStateName(), "Attack");
    // Exit time 1 reached at 0.5 s: back to Idle, which (one transition a frame) hands on to
    // Run the frame after, since Speed is still 2.
    w.world.frames(3);
    EXPECT_EQ(a.currentStateName(), "Run");
    a.setFloat("Speed", 0.0f);
    w.world.frames(1);
    EXPECT_EQ(a.currentStateName(), "Idle");

    a.setBool("Dead", true);
    w.world.frames(3);
    EXPECT_EQ(a.currentStateName(), "Die");  // the any-state transition does not re-enter it
    // The first of the three frames enters Die at time 0 and the other two add 0.02 s each;
    // entering again every frame would keep this at 0.
    EXPECT_NEAR(a.timeInState(), 0.04f, 1e-4f);
}

TEST(Animator, ScaledTimeDrivesStatesAndThePose) {
    World w;
    Animator& a = *w.animator;
    a.play("Run");
    // Without a speed above the threshold, the first frame would take Run back to Idle.
    a.setFloat("Speed", 1.0f);
    w.world.frames(50);  // 1 s of a 0.8 s loop
    AnimatorPose p = a.pose();
    EXPECT_EQ(p.state, "Run");
    // 1 s over 0.8 s is 1.25: the animator goes on counting past whole loops, while the pose keeps
    // only the fraction.
    EXPECT_NEAR(a.normalizedTime(), 1.25f, 1e-3f);
    EXPECT_NEAR(p.normalizedTime, 0.25f, 1e-3f);  // wrapped for a loop

    Time::setTimeScale(0.0f);
    a.setTrigger("Attack");
    w.world.frames(20);
    EXPECT_EQ(a.currentStateName(), "Attack");  // transitions still evaluate
    EXPECT_FLOAT_EQ(a.timeInState(), 0.0f);     // but no time passes
    Time::setTimeScale(1.0f);
}

TEST(Animator, ComparisonConditions) {
    struct Case {
        Condition mode;
        float threshold;
        int value;
        bool moves;
    };
    // Each mode gets one value that satisfies it and one that does not; Greater and Less are tried
    // at the threshold itself, where both must fail.
    const Case cases[] = {
        {Condition::Greater, 2, 3, true},  {Condition::Greater, 2, 2, false},
        {Condition::Less, 2, 1, true},     {Condition::Less, 2, 2, false},
        {Condition::Equals, 2, 2, true},   {Condition::Equals, 2, 3, false},
        {Condition::NotEqual, 2, 3, true}, {Condition::NotEqual, 2, 2, false},
    };
    for (const Case& k : cases) {
        auto c = std::make_shared<AnimatorController>();
        c->addInt("Hits");
        c->addBool("Armed", true);
        auto& l = c->addLayer("Base");
        l.addState("A");
        l.addState("B");
        l.addTransition("A", "B").when("Hits", k.mode, k.threshold).when("Armed", Condition::If);
        Animator a(c);
        a.setInteger("Hits", k.value);
        a.step(0.02f);
        EXPECT_EQ(a.isInState("B"), k.moves) << static_cast<int>(k.mode) << " " << k.value;
        // After a case that moved, this returns to A with Hits still matching, so only Armed can
        // hold the state there.
        a.play("A");
        a.setBool("Armed", false);  // every condition must hold
        a.step(0.02f);
        EXPECT_TRUE(a.isInState("A"));
    }
}

TEST(Animator, LayersRunSideBySide) {
    auto c = std::make_shared<AnimatorController>();
    c->addBool("Aiming");
    auto& body = c->addLayer("Body");
    body.addState("Walk");
    auto& arms = c->addLayer("Arms");
    arms.addState("Down");
    arms.addState("Aim");
    // Replaces the first state added, Down, as the one the layer starts in.
    arms.setDefaultState("Aim");
    arms.addTransition("Aim", "Down").when("Aiming", Condition::IfNot);
    Animator a(c);
    EXPECT_EQ(a.currentStateName(1), "Aim");
    a.step(0.02f);
    EXPECT_EQ(a.currentStateName(0), "Walk");
    EXPECT_EQ(a.currentStateName(1), "Down");
    // An index past the last layer gives an empty name.
    EXPECT_EQ(a.currentStateName(2), "");
}

TEST(Animator, MistakesAreReported) {
    LogCapture log;
    Animator a(monsterController());
    a.setInteger("Speed", 3);  // a float
    a.setFloat("Nope", 1.0f);
    EXPECT_EQ(a.getFloat("Speed"), 0.0f);
    EXPECT_EQ(a.getInteger("Nope"), 0);
    EXPECT_TRUE(log.contains("'Speed' is a float, not a int"));
    EXPECT_TRUE(log.contains("no parameter 'Nope'"));
    // Nope is misused by both a set and a get but warns once, and Speed adds the other warning.
    EXPECT_EQ(log.count(LogLevel::Warning), 2);  // once per mistake

    AnimatorController c;
    auto& l = c.addLayer("Base");
    l.addState("Idle");
    EXPECT_THROW(l.addState("Idle"), std::invalid_argument);
    // Run was never added to this layer, and both ends of a transition must already exist.
    EXPECT_THROW(l.addTransition("Idle", "Run"), std::invalid_argument);
    c.addFloat("Speed");
    // Parameter names are unique across types, so a bool cannot reuse a float's name.
    EXPECT_THROW(c.addBool("Speed"), std::invalid_argument);
}
