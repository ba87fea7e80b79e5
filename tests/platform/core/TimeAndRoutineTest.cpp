/*
 * Runs frames of chosen length through a small test world and checks what the clock, the fixed
 * steps and the waiting routines make of them, then tests the random ranges and the log capture.
 * The components defined here only record what happens to them: one counts its fixed steps, the
 * other logs how far its routine has come. Frame lengths are passed in by hand, so the expected
 * counts follow from simple sums.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Routine.h"
#include "platform/core/Time.h"
#include "tests/support/TestWorld.h"

namespace {
struct StepCounter : Component {
    int steps = 0;
    void fixedUpdate() override { ++steps; }
};

// The routine passes four kinds of wait in turn, and the log shows which one it has reached.
struct Waiter : Component {
    std::vector<std::string> log;
    std::shared_ptr<AsyncOperation> op;
    Routine run() {
        log.push_back("begin");
        co_await nextFrame();
        log.push_back("next frame " + std::to_string(Time::frameCount()));
        co_await waitSeconds(0.1f);
        log.push_back("seconds");
        co_await endOfFrame();
        log.push_back("end of frame");
        // Reads op only on getting here, so a test has to set it before the frames bring the
        // routine this far.
        co_await untilDone(op);
        log.push_back("done");
    }
};
}  // namespace

TEST(Time, FrameTimeIsClampedAndScaled) {
    TestWorld world;
    world.frames(1, 5.0f);
    EXPECT_FLOAT_EQ(Time::deltaTime(), Time::kMaxFrameTime);
    Time::setTimeScale(0.5f);
    world.frames(1, 0.1f);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.05f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.1f);
}

TEST(Time, PhysicsStepsComeFromAClampedAccumulator) {
    StepCounter* counter = nullptr;
    TestWorld world([&](Scene& s) { counter = &s.createObject("c").addComponent<StepCounter>(); });
    world.frames(1, 0.02f);  // start runs in the first frame, steps from the second
    // Drops whatever the first frame counted, so the sum below starts from zero.
    counter->steps = 0;
    world.frames(10, 0.01f);  // 0.1 s: five steps of 0.02 s
    EXPECT_EQ(counter->steps, 5);
    counter->steps = 0;
    world.frames(1, 10.0f);  // a stall queues at most 1/3 s of steps
    // 1/3 s holds 16 whole steps of 0.02 s; time left over from earlier frames can make it 17.
    EXPECT_LE(counter->steps, 17);
    counter->steps = 0;
    Time::setTimeScale(0.0f);
    // At normal speed this second would give 50 steps; at scale zero the accumulator gets nothing.
    world.frames(50, 0.02f);
    EXPECT_EQ(counter->steps, 0);
}

TEST(Routine, RunsAtOnceThenResumesAtEachWait) {
    Waiter* w = nullptr;
    TestWorld world([&](Scene& s) { w = &s.createObject("w").addComponent<Waiter>(); });
    w->op = std::make_shared<AsyncOperation>();
    // The body runs up to its first wait inside this call, so "begin" is logged before any frame.
    w->startRoutine(w->run());
    EXPECT_EQ(w->log, (std::vector<std::string>{"begin"}));
    world.frames(1, 0.02f);
    ASSERT_EQ(w->log.size(), 2u);
    EXPECT_EQ(w->log[1], "next frame 1");
    world.frames(4, 0.02f);  // 0.08 s: not yet
    EXPECT_EQ(w->log.size(), 2u);
    // The fifth frame since the wait began brings the sum to 0.1 s.
    world.frames(1, 0.02f);
    // "seconds" and, in the same frame, "end of frame".
    EXPECT_EQ(w->log.back(), "end of frame");
    // The operation is not done yet, so more frames must not move the routine on.
    world.frames(3, 0.02f);
    EXPECT_EQ(w->log.back(), "end of frame");
    w->op->isDone = true;
    world.frames(1, 0.02f);
    EXPECT_EQ(w->log.back(), "done");
    EXPECT_EQ(world.scene().routines().count(), 0);
}

TEST(Routine, EndsWithItsOwner) {
    Waiter* w = nullptr;
    TestWorld world([&](Scene& s) { w = &s.createObject("w").addComponent<Waiter>(); });
    w->op = std::make_shared<AsyncOperation>();
    w->startRoutine(w->run());
    EXPECT_EQ(world.scene().routines().count(), 1);
    // The routine is still suspended at its first wait here, so its owner going has to end it.
    world.scene().destroy(w->gameObject());
    world.frames(2);
    EXPECT_EQ(world.scene().routines().count(), 0);  // and ASan sees no use of the freed frame
}

TEST(Random, RangesAndSeeding) {
    Random::seed(42);
    bool sawLow = false, sawHigh = false;
    // Enough draws that both end values, 0 and 2, are all but certain to turn up; 3 itself is
    // excluded.
    for (int i = 0; i < 2000; ++i) {
        int v = Random::rangeInt(0, 3);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3);
        float f = Random::rangeFloat(1.0f, 2.0f);
        ASSERT_GE(f, 1.0f);
        ASSERT_LE(f, 2.0f);
        sawLow |= v == 0;
        sawHigh |= v == 2;
    }
    EXPECT_TRUE(sawLow && sawHigh);
    // An empty range gives its lower bound, although the upper bound is otherwise excluded.
    EXPECT_EQ(Random::rangeInt(5, 5), 5);
    EXPECT_EQ(Random::rangeFloat(3.0f, 3.0f), 3.0f);
    Random::seed(7);
    int a = Random::rangeInt(0, 1000000);
    Random::seed(7);
    EXPECT_EQ(Random::rangeInt(0, 1000000), a);
}

TEST(Log, CaptureCollectsLevelsTagsAndContext) {
    TestWorld world;
    GameObject& o = world.scene().createObject("Torch");
    LogCapture capture;
    Log::info("camera", "following");
    Log::error("lights", "no player found", &o);
    // Exactly two entries: anything else logged since the capture began would fail here.
    ASSERT_EQ(capture.entries().size(), 2u);
    EXPECT_EQ(capture.entries()[1].tag, "lights");
    EXPECT_EQ(capture.entries()[1].context, "Torch");
    EXPECT_EQ(capture.count(LogLevel::Error), 1);
    EXPECT_TRUE(capture.contains("no player"));
}
