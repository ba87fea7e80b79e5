#include "platform/ui/SdfBaker.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

namespace {
// Waits for the condition for up to ten seconds.
template <typename F>
bool within10s(F condition) {
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// A shape's "texels": its value at the origin.
SdfBaker::Texels valueAtOrigin(const SdfBaker::Shape& shape) {
    return {static_cast<std::uint8_t>(shape(glm::vec2(0.0f)))};
}

SdfBaker::Shape constant(float v) {
    return [v](glm::vec2) { return v; };
}
}  // namespace

TEST(SdfBaker, TheWorkerMakesQueuedCellsAndHandsEachOverOnce) {
    SdfBaker baker(&valueAtOrigin);
    baker.queue(0, constant(7));
    baker.queue(1, constant(9));
    ASSERT_TRUE(within10s([&] { return baker.made(0) && baker.made(1); }));
    EXPECT_EQ(baker.take(1), SdfBaker::Texels{9});
    EXPECT_EQ(baker.take(0), SdfBaker::Texels{7});
    EXPECT_EQ(baker.take(0), std::nullopt);  // the atlas holds it now
}

// A cell the owner bakes itself, the worker having it in hand or not reached it yet, is
// never handed over afterwards; the worker goes on with the rest of the queue.
TEST(SdfBaker, ACellTakenBeforeItIsMadeIsNeverHandedOverLater) {
    std::promise<void> gate;
    std::shared_future<void> open = gate.get_future().share();
    std::atomic<int> bakes{0};
    std::atomic<bool> holding{false};
    SdfBaker baker([&](const SdfBaker::Shape& shape) {
        if (bakes++ == 0) {
            holding = true;
            open.wait();
        }
        return valueAtOrigin(shape);
    });
    baker.queue(0, constant(1));
    baker.queue(1, constant(2));
    baker.queue(2, constant(3));
    ASSERT_TRUE(within10s([&] { return holding.load(); }));  // cell 0 in hand
    EXPECT_EQ(baker.take(0), std::nullopt);
    EXPECT_EQ(baker.take(1), std::nullopt);
    gate.set_value();
    ASSERT_TRUE(within10s([&] { return baker.made(2); }));
    EXPECT_FALSE(baker.made(0));
    EXPECT_FALSE(baker.made(1));
    EXPECT_EQ(baker.take(0), std::nullopt);
    EXPECT_EQ(baker.take(2), SdfBaker::Texels{3});
    EXPECT_EQ(bakes.load(), 2);  // cell 1 left the queue unbaked
}

// A baker that goes with work still queued stops after the cell in hand.
TEST(SdfBaker, GoingStopsAfterTheCellInHand) {
    std::atomic<int> bakes{0};
    {
        SdfBaker baker([&](const SdfBaker::Shape& shape) {
            ++bakes;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            return valueAtOrigin(shape);
        });
        for (int i = 0; i < 100; ++i) baker.queue(i, constant(0));
        ASSERT_TRUE(within10s([&] { return bakes.load() > 0; }));
    }
    EXPECT_LT(bakes.load(), 100);
}
