#include "platform/store/Prefs.h"

#include <gtest/gtest.h>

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
    EXPECT_EQ(log.count(LogLevel::Warning), 1);
}
