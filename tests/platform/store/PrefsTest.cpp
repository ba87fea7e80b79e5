/*
 * Checks that the static Prefs calls reach whichever Store was last set, read zero when there is
 * none, and add without passing the numeric limits. The store pointer is shared by all tests in
 * the process, so each test sets it first, and those that point it at a local Store clear it
 * before that Store is destroyed.
 */
#include "platform/store/Prefs.h"

#include <gtest/gtest.h>

#include <limits>

#include "platform/core/Log.h"
#include "platform/store/Store.h"
#include "tests/platform/store/StoreTestFiles.h"

using namespace store_test;

TEST(Prefs, WithoutAStoreReadsZeroDropsWritesAndWarnsOnce) {
    Prefs::setStore(nullptr);
    LogCapture log;
    Prefs::setInt("gold", 5);
    Prefs::setFloat("speed", 1.5f);
    EXPECT_EQ(Prefs::getInt("gold"), 0);
    EXPECT_EQ(Prefs::getFloat("speed"), 0.0f);
    EXPECT_EQ(log.count(LogLevel::Warning), 1);
}

TEST(Prefs, ForwardsToTheStoreThatIsSet) {
    TempDir dir;
    LogCapture log;
    Store store(dir.file("save.db"));
    Prefs::setStore(&store);
    EXPECT_EQ(Prefs::store(), &store);
    Prefs::setInt("gold", 5);
    Prefs::setFloat("speed", 1.5f);
    EXPECT_EQ(store.getInt("gold"), 5);
    EXPECT_EQ(Prefs::getFloat("speed"), 1.5f);
    EXPECT_EQ(store.pendingCount(), 2u);

    Prefs::setStore(nullptr);  // the app clears it before the store goes away
    EXPECT_EQ(Prefs::getInt("gold"), 0);
    Prefs::getInt("gold");
    // Two reads without a store give one warning. In a process that has already run the test
    // above, this holds only if changing the store arms the warning again.
    EXPECT_EQ(log.count(LogLevel::Warning), 1);
}

// Counters add without wrapping: an integer stops at the 32-bit limits, a float at the largest
// finite float.
TEST(Prefs, AddingStopsAtTheLimits) {
    TempDir dir;
    LogCapture log;
    Store store(dir.file("save.db"));
    Prefs::setStore(&store);
    constexpr int kMax = std::numeric_limits<int>::max(), kMin = std::numeric_limits<int>::min();
    // The last row crosses no limit: 2147483647 + -2147483648 is -1, so clamping must look at the
    // sum and not at the size of the operands.
    const struct {
        int start, delta, result;
    } ints[] = {{kMax - 10, 50, kMax}, {kMax, kMax, kMax}, {kMin + 1, -5, kMin},
                {kMin, kMin, kMin},    {7, -3, 4},         {kMax, kMin, -1}};
    for (const auto& c : ints) {
        Prefs::setInt("gold", c.start);
        Prefs::addInt("gold", c.delta);
        EXPECT_EQ(Prefs::getInt("gold"), c.result) << c.start << " + " << c.delta;
    }
    constexpr float kFloatMax = std::numeric_limits<float>::max();
    Prefs::setFloat("battery", kFloatMax);
    Prefs::addFloat("battery", kFloatMax);
    EXPECT_EQ(Prefs::getFloat("battery"), kFloatMax);
    Prefs::setFloat("battery", -kFloatMax);
    Prefs::addFloat("battery", -kFloatMax);
    EXPECT_EQ(Prefs::getFloat("battery"), -kFloatMax);
    // 1.5 is far below the spacing of floats at this size, so the sum stays finite.
    Prefs::addFloat("battery", 1.5f);
    EXPECT_EQ(log.count(LogLevel::Error), 0);
    Prefs::setStore(nullptr);
}
