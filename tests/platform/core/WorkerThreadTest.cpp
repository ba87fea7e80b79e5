#include "platform/core/WorkerThread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

// Every job runs, in the order handed over, on the one thread, which is not the caller's.
TEST(WorkerThread, RunsEveryJobInTurnOnOneThread) {
    WorkerThread worker;
    EXPECT_EQ(worker.id(), std::thread::id());  // no thread before the first job
    std::vector<int> order;
    std::vector<std::thread::id> ran;
    for (int i = 0; i < 5; ++i) {
        worker.post([&, i] {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            order.push_back(i);
            ran.push_back(std::this_thread::get_id());
        });
    }
    worker.wait();
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4}));
    for (std::thread::id id : ran) EXPECT_EQ(id, worker.id());
    EXPECT_NE(worker.id(), std::this_thread::get_id());
    worker.post([&] { ran.push_back(std::this_thread::get_id()); });  // after waiting, too
    worker.wait();
    EXPECT_EQ(ran.back(), ran.front());
}

// What a job holds is let go of before wait() returns, and the worker going runs the job in
// hand and those queued behind it before the thread ends.
TEST(WorkerThread, WaitAndShutdownFinishWhatWasHandedOver) {
    std::atomic<int> ran{0};
    auto held = std::make_shared<int>(0);
    {
        WorkerThread worker;
        worker.post([held] {});
        worker.wait();
        EXPECT_EQ(held.use_count(), 1);
        std::atomic<bool> release{false};
        worker.post([&] {
            while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            ++ran;
        });
        for (int i = 0; i < 3; ++i) worker.post([&] { ++ran; });
        release = true;
    }
    EXPECT_EQ(ran, 4);
}
