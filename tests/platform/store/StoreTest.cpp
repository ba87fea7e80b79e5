/*
 * Checks the Store on real files: a set is readable at once and stays pending, commit writes all
 * pending keys together or none, and the destructor commits what is left. Tests that care about
 * the file itself look at it through a second raw connection, or close the Store and open it
 * again. A LogCapture is created just before the steps whose messages are counted, so its position
 * matters. The last tests change environment variables to check where the save goes by default.
 */
#include "platform/store/Store.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>

#include "platform/core/Log.h"
#include "tests/platform/store/StoreTestFiles.h"

using namespace store_test;

namespace {
// Comparing bits is stricter than ==, which takes -0.0f and 0.0f as equal and would miss a lost
// sign.
std::uint32_t bitsOf(float f) {
    return std::bit_cast<std::uint32_t>(f);
}

// Gives each test an empty folder; the save does not exist until the test opens a Store. path is
// built from dir, so dir must come first.
class StoreTest : public ::testing::Test {
protected:
    TempDir dir;
    std::string path = dir.file("save.db");
};
}  // namespace

TEST_F(StoreTest, ValuesSurviveCloseAndReopen) {
    const std::pair<const char*, int> ints[] = {{"gold", 1250},
                                                {"lives", -1},
                                                {"max", std::numeric_limits<int>::max()},
                                                {"min", std::numeric_limits<int>::min()},
                                                {"zero", 0},
                                                {"", 7},
                                                {"höhe.1 best", 42}};
    const std::pair<const char*, float> floats[] = {
        {"volume", 0.1f},
        {"time", -2.75f},
        {"far", std::numeric_limits<float>::max()},
        {"tiny", std::numeric_limits<float>::denorm_min()},
        {"negzero", -0.0f}};
    {
        Store store(path);
        EXPECT_TRUE(store.persistent());
        for (auto [key, value] : ints) store.setInt(key, value);
        for (auto [key, value] : floats) store.setFloat(key, value);
        EXPECT_TRUE(store.commit());
        store.setInt("late", 3);  // left for the destructor to commit
    }
    // Capturing starts after the first Store has closed, so the counts below cover only the
    // reopening and the reads.
    LogCapture log;
    Store store(path);
    for (auto [key, value] : ints) EXPECT_EQ(store.getInt(key), value) << key;
    for (auto [key, value] : floats) EXPECT_EQ(bitsOf(store.getFloat(key)), bitsOf(value)) << key;
    EXPECT_EQ(store.getInt("late"), 3);
    EXPECT_EQ(log.count(LogLevel::Error), 0);
    EXPECT_EQ(log.count(LogLevel::Warning), 0);
}

TEST_F(StoreTest, AbsentKeysReadZeroWithoutComplaint) {
    LogCapture log;
    Store store(path);
    EXPECT_EQ(store.getInt("never"), 0);
    EXPECT_EQ(store.getFloat("never"), 0.0f);
    EXPECT_EQ(log.count(LogLevel::Warning) + log.count(LogLevel::Error), 0);
}

TEST_F(StoreTest, KeyKeepsItsFirstKindEvenAcrossReopen) {
    {
        Store store(path);
        store.setInt("gold", 5);
        store.setInt("zero", 0);  // a zero still fixes the kind
        store.setFloat("speed", 1.5f);
        LogCapture log;
        store.setFloat("gold", 9.5f);
        store.setInt("speed", 9);
        // One error for each refused set. The refused values change nothing: the old ones are
        // still read, and the pending count covers just gold, zero and speed.
        EXPECT_EQ(loggedErrors(log).size(), 2u);
        EXPECT_TRUE(log.contains("'gold'"));
        EXPECT_EQ(store.getInt("gold"), 5);
        EXPECT_EQ(store.getFloat("speed"), 1.5f);
        EXPECT_EQ(store.pendingCount(), 3u);
    }
    LogCapture log;
    Store store(path);
    EXPECT_EQ(store.getInt("gold"), 5);
    EXPECT_EQ(store.getFloat("gold"), 0.0f);
    EXPECT_EQ(store.getFloat("gold"), 0.0f);  // warned once per key, not per read
    EXPECT_EQ(store.getFloat("zero"), 0.0f);
    EXPECT_EQ(store.getInt("speed"), 0);
    // Four reads ask for the wrong kind, but gold is read twice, so three keys give three
    // warnings. These reads return 0 and not a converted value.
    EXPECT_EQ(log.count(LogLevel::Warning), 3);
    EXPECT_EQ(log.count(LogLevel::Error), 0);
}

TEST_F(StoreTest, NonFiniteFloatsAreRefused) {
    Store store(path);
    store.setFloat("speed", 2.0f);
    ASSERT_TRUE(store.commit());
    // A NaN or an infinity in the file counts as damage when it is next opened, so letting one
    // through here would cost the player the whole save.
    for (float bad : {std::nanf(""), std::numeric_limits<float>::infinity(),
                      -std::numeric_limits<float>::infinity()}) {
        LogCapture log;
        store.setFloat("speed", bad);
        store.setFloat("fresh", bad);
        EXPECT_EQ(log.count(LogLevel::Error), 2) << bad;
    }
    EXPECT_EQ(store.getFloat("speed"), 2.0f);
    // "fresh" was never stored with a good value, so a refused set must not leave an entry for it
    // either.
    EXPECT_EQ(store.pendingCount(), 0u);
}

TEST_F(StoreTest, OnlyChangedKeysArePending) {
    Store store(path);
    store.setInt("gold", 5);
    store.setFloat("speed", 1.0f);
    ASSERT_TRUE(store.commit());
    EXPECT_EQ(store.pendingCount(), 0u);

    // Setting the value a key already has does not make it pending, so a game may set its values
    // every frame without causing writes.
    store.setInt("gold", 5);
    store.setFloat("speed", 1.0f);
    EXPECT_EQ(store.pendingCount(), 0u);
    store.setFloat("speed", -1.0f);
    store.setFloat("speed", 2.0f);
    store.setInt("gold", 6);
    // speed was set twice but counts once: pending entries are per key, and the latest value is
    // the one to be written.
    EXPECT_EQ(store.pendingCount(), 2u);
    EXPECT_TRUE(store.commit());
    EXPECT_EQ(store.pendingCount(), 0u);
    EXPECT_TRUE(store.commit());  // nothing to do is a success
}

TEST_F(StoreTest, CommitMakesAllPendingWritesVisibleAtOnce) {
    Store store(path);
    // Opened after the Store, which has created the table by then. This connection sees only what
    // has been committed.
    RawDb other(path);
    store.setInt("gold", 1);
    store.setFloat("speed", 2.5f);
    store.setInt("lives", -3);
    EXPECT_EQ(store.getInt("gold"), 1);  // reads see writes before any commit
    EXPECT_EQ(store.pendingCount(), 3u);
    EXPECT_EQ(other.queryInt("SELECT count(*) FROM prefs"), 0);

    ASSERT_TRUE(store.commit());
    EXPECT_EQ(other.queryInt("SELECT count(*) FROM prefs"), 3);
    EXPECT_EQ(other.queryInt("SELECT value FROM prefs WHERE key='lives' AND kind=0"), -3);
    // queryInt returns integers, so 2.5 is multiplied by 10 to keep its fraction in the
    // comparison.
    EXPECT_EQ(other.queryInt("SELECT value * 10 FROM prefs WHERE key='speed' AND kind=1"), 25);
}

TEST_F(StoreTest, FailedCommitWritesNothingAndRetriesLater) {
    Store store(path);
    RawDb other(path);
    // Refuses one key, so a commit that wrote key by key would leave "gold" behind.
    other.exec(
        "CREATE TRIGGER veto BEFORE INSERT ON prefs WHEN NEW.key = 'poison'"
        " BEGIN SELECT RAISE(ABORT, 'vetoed'); END");
    store.setInt("gold", 1);
    store.setInt("poison", 2);

    LogCapture log;
    EXPECT_FALSE(store.commit());
    EXPECT_FALSE(store.commit());
    EXPECT_EQ(log.count(LogLevel::Error), 1);  // once per run of failures, not per frame
    EXPECT_TRUE(log.contains("vetoed"));
    // Both keys stay pending after the failure, so the commit that succeeds below needs no new set
    // calls.
    EXPECT_EQ(store.pendingCount(), 2u);
    // gold could have been inserted by itself; its absence shows that the commit was rolled back
    // as a whole.
    EXPECT_EQ(other.queryInt("SELECT count(*) FROM prefs"), 0);

    other.exec("DROP TRIGGER veto");
    EXPECT_TRUE(store.commit());
    EXPECT_EQ(store.pendingCount(), 0u);
    EXPECT_TRUE(log.contains("again"));
    EXPECT_EQ(other.queryInt("SELECT count(*) FROM prefs"), 2);
}

TEST_F(StoreTest, CommitWaitsOutAnotherWriterThenFailsAndKeepsPending) {
    Store store(path, 50);
    RawDb other(path);
    // Takes the write lock at once without changing anything, so the Store's commit has to wait
    // and then give up.
    other.exec("BEGIN IMMEDIATE");
    store.setInt("gold", 1);
    LogCapture log;
    EXPECT_FALSE(store.commit());
    EXPECT_EQ(store.pendingCount(), 1u);
    EXPECT_TRUE(log.contains("locked"));
    other.exec("COMMIT");
    EXPECT_TRUE(store.commit());
    EXPECT_EQ(other.queryInt("SELECT value FROM prefs WHERE key='gold'"), 1);
}

TEST_F(StoreTest, FileUsesWalJournalAndSchemaVersion) {
    { Store store(path); }
    // WAL mode is recorded in the file itself, so a new connection reports it although it never
    // asked for it. The query counts matching rows because queryInt cannot return text.
    RawDb raw(path);
    EXPECT_EQ(raw.queryInt("PRAGMA user_version"), 1);
    EXPECT_EQ(raw.queryInt("SELECT count(*) FROM pragma_journal_mode WHERE journal_mode='wal'"), 1);
}

namespace {
// Sets or clears an environment variable for one test, restoring it afterwards.
class EnvVar {
public:
    EnvVar(const char* name, const char* value) : name_(name) {
        // The old value is copied, because the pointer from getenv may stop being valid once the
        // variable is changed.
        if (const char* old = std::getenv(name)) old_ = old;
        // A null value removes the variable, which is not the same as setting it to an empty text.
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    ~EnvVar() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

private:
    // Only the pointer is kept, so the name must outlive this object, as a string literal does.
    const char* name_;
    std::optional<std::string> old_;
};
}  // namespace

TEST(StoreDefaultPath, IsSaveDbInThePerUserFolder) {
    TempDir dir;
    EnvVar data("XDG_DATA_HOME", dir.path().c_str());
    std::string expected = (dir.path() / "MazeGame" / "maze" / "save.db").string();
    EXPECT_EQ(Store::defaultPath(), expected);
    // The temp folder started empty, so defaultPath itself has created both levels.
    EXPECT_TRUE(fs::is_directory(dir.path() / "MazeGame" / "maze"));
}

TEST(StoreDefaultPath, FallsBackToWorkingFolderWithAWarning) {
    // With both variables gone there is no per-user folder to derive. They are restored when the
    // test ends, so later tests see the real environment.
    EnvVar data("XDG_DATA_HOME", nullptr);
    EnvVar home("HOME", nullptr);
    LogCapture log;
    EXPECT_EQ(Store::defaultPath(), "./save.db");
    EXPECT_EQ(log.count(LogLevel::Warning), 1);
}
