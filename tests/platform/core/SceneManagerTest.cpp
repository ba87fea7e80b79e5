/*
 * Registers small scenes on a real Engine and checks when a requested load takes effect. A request
 * leaves the current scene in place; preparation runs on a worker, or in steps on the main thread,
 * and the swap to the new scene happens inside a call to frame(). Load operations expose progress
 * and completion, which the tests poll while they keep driving frames. Atomics and sleeps hold the
 * worker at chosen points so that its timing cannot decide a result.
 */
#include "platform/core/SceneManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

TEST(SceneManager, LoadingByNameReplacesTheSceneAtTheEndOfTheFrame) {
    Engine engine;
    engine.scenes().registerScene("A", 0, [](Scene& s) { s.createObject("inA"); });
    engine.scenes().registerScene("B", 1, [](Scene& s) { s.createObject("inB"); });
    engine.scenes().openNow("A");
    // True means only that the request was accepted; the scene stays the old one until a frame has
    // run.
    EXPECT_TRUE(engine.scenes().loadScene("B"));
    EXPECT_EQ(engine.scene()->name(), "A");  // not yet
    engine.frame(0.02f);
    EXPECT_EQ(engine.scene()->name(), "B");
    EXPECT_NE(engine.scene()->find("inB"), nullptr);
    EXPECT_EQ(engine.scene()->find("inA"), nullptr);

    // The capture must exist before the failing call, as it is there to catch the message that
    // call logs.
    LogCapture capture;
    EXPECT_FALSE(engine.scenes().loadScene("Nowhere"));
    EXPECT_TRUE(capture.contains("Nowhere"));
}

TEST(SceneManager, LoadingByIndexIsAsynchronousWithProgress) {
    Engine engine;
    // Gate that holds the worker inside its preparation. It is atomic because the test thread sets
    // it while the worker polls it.
    std::atomic<bool> release{false};
    engine.scenes().registerScene("Menu", 0, [](Scene& s) { s.createObject("menu"); });
    engine.scenes().registerScene(
        "Level", 2, [](Scene& s) { s.createObject("level"); },
        [&release](const std::function<void(float)>& progress) {
            // Preparation fills the first nine tenths of the operation's progress, so 0.5 reported
            // here shows as 0.5 * 0.9 = 0.45 there.
            progress(0.5f);
            while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        });
    engine.scenes().openNow("Menu");
    auto op = engine.scenes().loadSceneAsync(2);
    ASSERT_TRUE(op);
    // One deadline bounds both waiting loops, so a load that never advances fails the expectations
    // below instead of spinning forever.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (op->progress < 0.45f && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // The worker is still held at the gate, so this frame must return without waiting for it and
    // without swapping.
    engine.frame(0.02f);
    EXPECT_NEAR(op->progress, 0.45f, 1e-6f);
    EXPECT_FALSE(op->isDone);
    EXPECT_EQ(engine.scene()->name(), "Menu");
    release = true;
    // Waiting alone would not finish the load: the swap is done by frame(), so frames have to keep
    // running once the worker is let go.
    while (!op->isDone && std::chrono::steady_clock::now() < deadline) {
        engine.frame(0.02f);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(op->isDone);
    EXPECT_FLOAT_EQ(op->progress, 1.0f);
    EXPECT_EQ(engine.scene()->name(), "Level");
    EXPECT_EQ(engine.scene()->buildIndex(), 2);
    // No scene has index 9, and the refusal comes back as a null operation.
    EXPECT_EQ(engine.scenes().loadSceneAsync(9), nullptr);
}

// On a fixed frame time the frame that asks for the load ends with the new scene in, however
// long the worker takes, so a scripted run counts the same frames on every machine.
TEST(SceneManager, SynchronousLoadsSwapAtTheEndOfTheAskingFrame) {
    Engine engine;
    std::atomic<int> prepared{0};
    engine.scenes().registerScene("Menu", 0, [](Scene& s) { s.createObject("menu"); });
    engine.scenes().registerScene(
        "Level", 2, [](Scene& s) { s.createObject("level"); },
        [&prepared](const std::function<void(float)>& progress) {
            // Without this delay a frame that failed to wait for the worker could still pass by
            // luck.
            std::this_thread::sleep_for(std::chrono::milliseconds(50));  // a slow worker
            progress(1.0f);
            ++prepared;
        });
    engine.scenes().setSynchronousLoads(true);
    engine.scenes().openNow("Menu");
    // The second round asks for Level while Level is already open, so a reload has to prepare and
    // finish within its frame as well.
    for (int round = 1; round <= 2; ++round) {
        auto op = engine.scenes().loadSceneAsync(2);
        ASSERT_TRUE(op);
        engine.frame(0.02f);
        EXPECT_EQ(prepared, round);
        EXPECT_TRUE(op->isDone);
        EXPECT_FLOAT_EQ(op->progress, 1.0f);
        EXPECT_EQ(engine.scene()->name(), "Level");
        EXPECT_FALSE(engine.scenes().loadPending());
    }
}

// Every threaded load prepares on the same worker thread, kept between loads.
TEST(SceneManager, LoadsPrepareOnOneWorkerKeptBetweenThem) {
    Engine engine;
    std::vector<std::thread::id> preparedOn;
    engine.scenes().registerScene("Menu", 0, [](Scene& s) { s.createObject("menu"); });
    // The step appends without a lock. That holds because the vector is read only after the loads
    // have reported isDone.
    engine.scenes().registerScene(
        "Level", 2, [](Scene& s) { s.createObject("level"); },
        SceneManager::PrepareSteps{[&] { preparedOn.push_back(std::this_thread::get_id()); }});
    engine.scenes().openNow("Menu");
    for (int round = 1; round <= 3; ++round) {
        auto op = engine.scenes().loadSceneAsync(2);
        ASSERT_TRUE(op);
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!op->isDone && std::chrono::steady_clock::now() < deadline) {
            engine.frame(0.02f);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(op->isDone);
        EXPECT_EQ(engine.scene()->name(), "Level");
        // Back to Menu, so that the next round changes scenes again. Menu has no preparation and
        // adds no thread id, which leaves three entries for three rounds.
        engine.scenes().loadScene("Menu");
        engine.frame(0.02f);
    }
    ASSERT_EQ(preparedOn.size(), 3u);
    for (std::thread::id id : preparedOn) EXPECT_EQ(id, engine.scenes().workerId());
    EXPECT_NE(preparedOn.front(), std::this_thread::get_id());
}

// Quitting with a load under way waits for its preparation, which runs to its end.
TEST(SceneManager, GoingWithALoadUnderWayWaitsForItsPreparation) {
    // Declared outside the block so that it outlives the engine, whose worker writes to it as late
    // as the engine's destruction.
    std::atomic<bool> prepared{false};
    {
        Engine engine;
        engine.scenes().registerScene("Menu", 0, {});
        engine.scenes().registerScene(
            "Level", 2, {}, [&prepared](const std::function<void(float)>& progress) {
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
                progress(1.0f);
                prepared = true;
            });
        engine.scenes().openNow("Menu");
        // No frame follows: the block ends at once and destroys the engine while the worker is
        // still in its 50 ms sleep.
        ASSERT_TRUE(engine.scenes().loadSceneAsync(2));
    }
    EXPECT_TRUE(prepared);
}

// Quit is called without naming an engine, yet reaches the live one. It raises a request that can
// be read at once, with no frame in between.
TEST(Application, QuitAsksTheEngineToStop) {
    Engine engine;
    engine.scenes().registerScene("A", 0, {});
    engine.scenes().openNow("A");
    Application::quit();
    EXPECT_TRUE(engine.quitRequested());
}

// Without a worker (the browser) the steps run one a frame, with the threaded progress values.
TEST(SceneManager, StepsRunOneAFrameOnTheMainThreadWithoutAWorker) {
    Engine engine;
    std::vector<int> ran;
    // Has to be set before the load is asked for, since it decides where the steps run.
    engine.scenes().setThreadedPrepare(false);
    engine.scenes().registerScene("Menu", 0, [](Scene& s) { s.createObject("menu"); });
    engine.scenes().registerScene(
        "Level", 2, [](Scene& s) { s.createObject("level"); },
        SceneManager::PrepareSteps{[&] { ran.push_back(1); }, [&] { ran.push_back(2); }});
    engine.scenes().openNow("Menu");
    auto op = engine.scenes().loadSceneAsync(2);
    ASSERT_TRUE(op);
    // One of two steps done is 0.5 of the preparation, shown as 0.5 * 0.9 = 0.45.
    engine.frame(0.02f);
    EXPECT_EQ(ran, std::vector<int>{1});
    EXPECT_NEAR(op->progress, 0.45f, 1e-6f);
    EXPECT_EQ(engine.scene()->name(), "Menu");
    // The last step and the swap share a frame, so two steps cost two frames and not three.
    engine.frame(0.02f);
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
    EXPECT_TRUE(op->isDone);
    EXPECT_FLOAT_EQ(op->progress, 1.0f);
    EXPECT_EQ(engine.scene()->name(), "Level");
    // A default-constructed id stands for no thread.
    EXPECT_EQ(engine.scenes().workerId(), std::thread::id());  // no thread was started
}
