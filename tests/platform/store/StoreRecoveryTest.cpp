// Saves that were spoiled, locked, unreachable or cut off by a killed process.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cctype>
#include <functional>
#include <limits>
#include <random>
#include <vector>

#include "platform/core/Log.h"
#include "platform/store/Store.h"
#include "tests/platform/store/StoreTestFiles.h"

using namespace store_test;

namespace {
// The same size and seed give the same bytes on each call, so a test can build its expected
// contents again instead of keeping a copy.
std::string randomBytes(std::size_t size, unsigned seed) {
    std::mt19937 rng(seed);
    std::string bytes(size, '\0');
    for (char& c : bytes) c = static_cast<char>(rng());
    return bytes;
}

// A healthy save holding gold = 7 (and `extraKeys` more, to span several pages).
void makeSave(const std::string& path, int extraKeys = 0) {
    LogCapture quiet;
    // There is no commit call: the Store writes its pending values when it is destroyed on return,
    // so callers find a closed file with everything in it.
    Store store(path);
    store.setInt("gold", 7);
    for (int i = 0; i < extraKeys; ++i) store.setFloat("key." + std::to_string(i), i * 0.5f);
}

// The SQL runs on its own connection once the Store has closed. Apart from what the SQL changes,
// the file still holds a good gold = 7, so a later read of 0 shows that one bad row is enough to
// reject the whole file.
void spoilWithSql(const std::string& path, const std::string& sql) {
    makeSave(path);
    RawDb raw(path);
    raw.exec(sql);
}

// Overwrites the stored bytes of a float with a NaN, which SQLite itself never writes.
void spoilWithNan(const std::string& path) {
    {
        // The inner scope closes the Store, which puts the float into the main file before its
        // bytes are searched below.
        LogCapture quiet;
        Store store(path);
        store.setInt("gold", 7);
        store.setFloat("speed", 1234.5678f);
    }
    double stored = 1234.5678f;
    unsigned char pattern[8], nan[8] = {0x7f, 0xf8, 0, 0, 0, 0, 0, 0};
    std::uint64_t bits = std::bit_cast<std::uint64_t>(stored);
    // SQLite stores a float as an 8-byte double with the highest byte first, whatever the
    // machine's order: i = 0 shifts by 56 and takes the top byte, i = 7 shifts by 0 and takes the
    // lowest.
    for (int i = 0; i < 8; ++i) pattern[i] = static_cast<unsigned char>(bits >> (56 - 8 * i));
    std::string bytes = readBytes(path);
    std::size_t at = bytes.find(std::string(reinterpret_cast<char*>(pattern), 8));
    ASSERT_NE(at, std::string::npos);
    // A second match would leave it open which one is the stored value, and the replacement could
    // land in some other part of the file.
    ASSERT_EQ(bytes.find(std::string(reinterpret_cast<char*>(pattern), 8), at + 1),
              std::string::npos);
    // Eight bytes replace eight, so every offset in the file still holds and only the value is
    // wrong.
    bytes.replace(at, 8, reinterpret_cast<char*>(nan), 8);
    writeBytes(path, bytes);
}

// Empties the key index's page behind SQLite's back: the table keeps its rows and the index
// has none. A quick check passes such a file, and writes through the index spoil it (the save
// loader's fuzzer found one).
void spoilTheKeyIndex(const std::string& path) {
    makeSave(path);
    sqlite3_int64 root = 0, pageSize = 0;
    {
        // This connection must be closed before the file is rewritten by hand below.
        RawDb raw(path);
        root = raw.queryInt("SELECT rootpage FROM sqlite_master WHERE type = 'index'");
        pageSize = raw.queryInt("PRAGMA page_size");
    }
    std::string bytes = readBytes(path);
    // A root of 0 would mean that no index was found, and page 1 holds the file header and the
    // schema, which must stay readable for this case.
    ASSERT_GT(root, 1);
    ASSERT_GE(static_cast<sqlite3_int64>(bytes.size()), root * pageSize);
    std::string page(static_cast<std::size_t>(pageSize), '\0');
    page[0] = 0x0a;                              // a leaf page of an index, no cells
    // The offset is two bytes, high byte first: a page of 4096 bytes gives 0x10 and 0x00.
    page[5] = static_cast<char>(pageSize >> 8);  // its cell content starts at the end
    page[6] = static_cast<char>(pageSize & 0xff);
    // SQLite counts pages from 1, so page 3 of a file with 4096-byte pages starts at byte 8192.
    bytes.replace(static_cast<std::size_t>((root - 1) * pageSize), page.size(), page);
    writeBytes(path, bytes);
}

// "save.db.damaged-YYYYMMDD-HHMMSS"
bool isStampedName(const std::string& name) {
    // In the pattern a 'd' stands for any digit, and the '-' must match itself.
    const std::string prefix = "save.db.damaged-", digits = "dddddddd-dddddd";
    // Comparing the full length first keeps the index in the loop within the name. It also turns
    // down a name with a "-1" added, which is fine where only one file was set aside.
    if (name.size() != prefix.size() + digits.size() || !name.starts_with(prefix)) return false;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        char c = name[prefix.size() + i];
        bool ok = digits[i] == 'd' ? std::isdigit(static_cast<unsigned char>(c)) != 0 : c == '-';
        if (!ok) return false;
    }
    return true;
}

// One way to spoil a save. The name becomes part of the test's name, so it must be unique and made
// of letters, digits or underscores; make gets a path where no file exists yet and has to leave
// the spoiled one there.
struct DamageCase {
    const char* name;
    std::function<void(const std::string& path)> make;
};

// In the inserted rows kind 0 is an integer and kind 1 a float. Several values are picked to slip
// past a careless read: 4294967296 is 2^32, which cut to 32 bits would look like a plain 0; 9e999
// is too big for a double and becomes infinity; 1e300 is a fine double but beyond the largest
// float, about 3.4e38.
const DamageCase kDamageCases[] = {
    {"RandomBytes", [](const std::string& p) { writeBytes(p, randomBytes(4096, 1)); }},
    {"TruncatedToHalf",
     [](const std::string& p) {
         makeSave(p, 400);
         auto size = fs::file_size(p);
         // With at least eight pages, the half that is kept still has the header and several whole
         // pages, so the file starts like a good database and only its end is gone.
         ASSERT_GE(size, 8 * 4096u);
         fs::resize_file(p, size / 2);
     }},
    {"TextAsInteger", [](auto& p) { spoilWithSql(p, "INSERT INTO prefs VALUES('name', 0, 'x')"); }},
    {"RealAsInteger", [](auto& p) { spoilWithSql(p, "INSERT INTO prefs VALUES('n', 0, 2.5)"); }},
    {"BlobAsFloat", [](auto& p) { spoilWithSql(p, "INSERT INTO prefs VALUES('b', 1, x'0102')"); }},
    {"IntegerBeyondInt32",
     [](auto& p) { spoilWithSql(p, "INSERT INTO prefs VALUES('big', 0, 4294967296)"); }},
    {"InfiniteFloat", [](auto& p) { spoilWithSql(p, "INSERT INTO prefs VALUES('f', 1, 9e999)"); }},
    {"FloatBeyondFloat32",
     [](auto& p) { spoilWithSql(p, "INSERT INTO prefs VALUES('f', 1, 1e300)"); }},
    {"UnknownKind",
     [](auto& p) {
         spoilWithSql(p, "PRAGMA ignore_check_constraints=1; INSERT INTO prefs VALUES('k', 2, 1)");
     }},
    {"BlobKey", [](auto& p) { spoilWithSql(p, "INSERT INTO prefs VALUES(x'6b', 0, 1)"); }},
    {"NanFloat", [](auto& p) { spoilWithNan(p); }},
    {"UnrelatedSchema",
     [](auto& p) {
         // No save is made first: opening the raw connection creates the file, so it never had the
         // Store's table.
         RawDb raw(p);
         raw.exec(
             "CREATE TABLE scores(name TEXT, points INTEGER); INSERT INTO scores"
             " VALUES('ann', 3)");
     }},
    {"PrefsTableOfOtherShape",
     [](auto& p) {
         // The version is set to 1, the number a real save carries, so only the table's columns
         // can give this file away.
         RawDb raw(p);
         raw.exec(
             "CREATE TABLE prefs(key TEXT PRIMARY KEY, value TEXT);"
             " INSERT INTO prefs VALUES('gold', '7'); PRAGMA user_version = 1");
     }},
    {"NewerVersion", [](auto& p) { spoilWithSql(p, "PRAGMA user_version = 2"); }},
    {"KeyIndexMissingRows", [](auto& p) { spoilTheKeyIndex(p); }},
};

// Each case gets its own folder. dir must stay declared before path, because members are
// initialized in that order and path is built from dir.
class StoreDamageTest : public ::testing::TestWithParam<DamageCase> {
protected:
    TempDir dir;
    std::string path = dir.file("save.db");
};
}  // namespace

TEST_P(StoreDamageTest, KeepsTheFileAsideAndStartsFresh) {
    GetParam().make(path);
    // A failed ASSERT inside a helper or lambda only returns from that function. Without this
    // check the test would go on with a file that was never spoiled as intended.
    if (HasFatalFailure()) return;
    const std::string original = readBytes(path);
    {
        LogCapture log;
        Store store(path);
        EXPECT_TRUE(store.persistent());
        EXPECT_EQ(store.getInt("gold"), 0);  // nothing is trusted from a damaged file

        auto aside = dir.damagedFiles();
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_TRUE(isStampedName(fs::path(aside[0]).filename().string())) << aside[0];
        EXPECT_EQ(readBytes(aside[0]), original);
        auto errors = loggedErrors(log);
        ASSERT_EQ(errors.size(), 1u);
        // The space after the path matters: the name of the file set aside begins with the same
        // path, so without it that name alone would satisfy the check.
        EXPECT_NE(errors[0].find(path + " "), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(aside[0]), std::string::npos) << errors[0];
        store.setInt("gold", 1);
    }
    // The second open must find a healthy file: the value set after the recovery is there, no
    // error is logged and no second file is set aside.
    LogCapture log;
    Store reopened(path);
    EXPECT_EQ(reopened.getInt("gold"), 1);
    EXPECT_EQ(log.count(LogLevel::Error), 0);
    EXPECT_EQ(dir.damagedFiles().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Files, StoreDamageTest, ::testing::ValuesIn(kDamageCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StoreDamage, NeverOverwritesAnEarlierDamagedFile) {
    TempDir dir;
    std::string path = dir.file("save.db");
    LogCapture log;
    // The sizes differ so that the two files can be told apart below without relying on how their
    // names sort.
    const std::string first = randomBytes(2000, 1), second = randomBytes(3000, 2);
    writeBytes(path, first);
    { Store store(path); }
    writeBytes(path, second);
    { Store store(path); }  // usually within the same second: needs a "-1" name

    auto aside = dir.damagedFiles();
    ASSERT_EQ(aside.size(), 2u);
    std::vector<std::string> contents = {readBytes(aside[0]), readBytes(aside[1])};
    std::sort(contents.begin(), contents.end(),
              [](const auto& a, const auto& b) { return a.size() < b.size(); });
    EXPECT_EQ(contents[0], first);
    EXPECT_EQ(contents[1], second);
}

TEST(StoreDamage, MovesSidecarsWithTheFile) {
    TempDir dir;
    std::string path = dir.file("save.db");
    writeBytes(path, randomBytes(4096, 3));
    writeBytes(path + "-wal", randomBytes(1000, 4));
    writeBytes(path + "-shm", randomBytes(500, 5));
    LogCapture log;
    { Store store(path); }
    // The Store is closed by now. While open it could have a -wal of its own at the original name,
    // and the last check below would mean nothing.
    auto aside = dir.damagedFiles();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(readBytes(aside[0] + "-wal"), randomBytes(1000, 4));
    EXPECT_TRUE(fs::exists(aside[0] + "-shm"));  // SQLite's index of the -wal: it may rebuild it
    // SQLite finds a log by the database's name, so an old -wal left here would sit beside the
    // fresh save as if it belonged to it.
    EXPECT_FALSE(fs::exists(path + "-wal"));
}

TEST(StoreLocked, RunsInMemoryAndLeavesTheFileAlone) {
    TempDir dir;
    std::string path = dir.file("save.db");
    makeSave(path);
    {
        RawDb holder(path);
        // The transaction keeps its lock until the COMMIT below, so the Store is opened, used and
        // committed while the file is held.
        holder.exec("BEGIN EXCLUSIVE");
        LogCapture log;
        Store store(path, 50);
        EXPECT_FALSE(store.persistent());
        auto errors = loggedErrors(log);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("locked"), std::string::npos) << errors[0];
        EXPECT_EQ(store.getInt("gold"), 0);
        store.setInt("gold", 99);
        EXPECT_EQ(store.getInt("gold"), 99);
        EXPECT_TRUE(store.commit());
        holder.exec("COMMIT");
    }
    // A lock is not damage, so nothing is set aside. The reopened save still reads 7: the 99 was
    // lost with the store in memory.
    EXPECT_TRUE(dir.damagedFiles().empty());
    LogCapture log;
    Store store(path);
    EXPECT_EQ(store.getInt("gold"), 7);
}

TEST(StoreUnwritable, MissingFolderRunsInMemory) {
    TempDir dir;
    // file() only joins the names and creates nothing, so the folder is still absent when the
    // Store opens, and the last check shows that the Store does not create it either.
    std::string path = dir.file("no-such-folder/save.db");
    LogCapture log;
    Store store(path);
    EXPECT_FALSE(store.persistent());
    EXPECT_EQ(log.count(LogLevel::Error), 1);
    EXPECT_TRUE(log.contains(path));
    store.setFloat("speed", 3.0f);
    EXPECT_EQ(store.getFloat("speed"), 3.0f);
    EXPECT_TRUE(store.commit());
    EXPECT_FALSE(fs::exists(dir.path() / "no-such-folder"));
}

TEST(StoreUnwritable, ReadOnlyFolderRunsInMemoryAndKeepsTheSave) {
    // Permission bits do not stop root, so the folder would be writable and the test would prove
    // nothing.
    if (geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
    TempDir dir;
    std::string path = dir.file("save.db");
    makeSave(path);
    const std::string original = readBytes(path);
    // Read and execute still let the save be found and opened, but no file can be created beside
    // it, such as the -wal and -shm that a WAL database needs.
    fs::permissions(dir.path(), fs::perms::owner_read | fs::perms::owner_exec);
    {
        LogCapture log;
        Store store(path);
        EXPECT_FALSE(store.persistent());
        EXPECT_EQ(log.count(LogLevel::Error), 1);
        store.setInt("gold", 8);
    }
    fs::permissions(dir.path(), fs::perms::owner_all);
    EXPECT_TRUE(dir.damagedFiles().empty());
    // Equal bytes show that neither the failed open nor the gold = 8 reached the file.
    EXPECT_EQ(readBytes(path), original);
}

// The game killed mid-play: every frame committed before the kill must be there on restart.
TEST(StoreKilled, KeepsEveryCommittedFrame) {
    TempDir dir;
    std::string path = dir.file("save.db");
    // The child sends a frame number through the pipe only after that frame's commit has returned,
    // so whatever number the parent has read is a frame that must survive.
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    // The child never leaves this block except by _exit or the kill. If it returned, it would run
    // the rest of the tests a second time and delete the folder the parent is using.
    if (child == 0) {
        close(fds[0]);
        LogCapture quiet;
        Store store(path);
        for (int frame = 0;; ++frame) {
            store.setInt("k", frame);
            store.setFloat("f", frame * 0.5f);
            if (!store.commit()) _exit(2);
            if (write(fds[1], &frame, sizeof frame) != sizeof frame) _exit(3);
        }
    }
    // The parent has to close its own write end, or read would never report the end of the pipe if
    // the child died early.
    close(fds[1]);
    int last = -1;
    pollfd waitFor{fds[0], POLLIN, 0};
    // Frames count from 0, so the loop ends after 201 of them, or when none arrives for ten
    // seconds.
    while (last < 200 && poll(&waitFor, 1, 10000) == 1) {
        int frame = 0;
        if (read(fds[0], &frame, sizeof frame) != sizeof frame) break;
        last = frame;
    }
    // SIGKILL cannot be caught, so the child's Store gets no destructor and no last commit.
    kill(child, SIGKILL);
    int status = 0;
    // Waiting makes sure the child is gone before the save is reopened, and the status tells a
    // kill from the child's own exits with 2 or 3.
    waitpid(child, &status, 0);
    close(fds[0]);
    ASSERT_GE(last, 200) << "the child stopped reporting frames";
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_TRUE(fs::exists(path + "-wal"));  // the kill left the log unmerged

    LogCapture log;
    Store store(path);
    EXPECT_TRUE(store.persistent());
    EXPECT_EQ(log.count(LogLevel::Error), 0);
    // The child may have committed more frames between the last read and the kill, so the saved
    // frame can be later than the last one seen, but not earlier.
    EXPECT_GE(store.getInt("k"), last);
    EXPECT_EQ(store.getFloat("f"), store.getInt("k") * 0.5f);  // both from the same frame
    EXPECT_TRUE(dir.damagedFiles().empty());
}

// A known key saved with the other kind is carried over, not lost: the file is kept aside as
// a damaged one is, the new file holds every value with that one converted, one message says
// so, and the key is saved again from then on.
TEST(StoreKinds, AKeyOfTheOtherKindIsCarriedOverAndSavedAgain) {
    TempDir dir;
    const std::string path = dir.file("save.db");
    // The flag is true for a key that should be a float. gold already has the right kind and
    // custom is not listed, which leaves three keys to convert.
    const std::vector<Store::KeyKind> kinds = {
        {"levelnow", false}, {"gold", false}, {"mauhero", true}, {"heart", false}};
    {
        LogCapture quiet;
        Store store(path);
        store.setFloat("levelnow", 5.0f);  // the wrong kind
        store.setInt("mauhero", 40);       // the wrong kind
        store.setFloat("heart", -2.6f);    // the wrong kind, rounded to the nearest
        store.setInt("gold", 70);
        store.setInt("custom", 3);  // a key the game does not know keeps its kind
    }
    const std::string original = readBytes(path);
    {
        LogCapture log;
        Store store(path);
        EXPECT_EQ(store.carryOverKinds(kinds), 3);
        EXPECT_TRUE(store.persistent());
        auto aside = dir.damagedFiles();
        ASSERT_EQ(aside.size(), 1u);
        // The file set aside is the save as it was before the conversion, byte for byte, so the
        // old values can still be found there.
        EXPECT_EQ(readBytes(aside[0]), original);
        ASSERT_EQ(log.entries().size(), 2u) << "the open, then one message";
        const std::string& message = log.entries()[1].message;
        for (const char* part : {"'levelnow' from a float 5 to an integer 5",
                                 "'mauhero' from an integer 40 to a float 40",
                                 "'heart' from a float -2.5999999 to an integer -3"}) {
            EXPECT_NE(message.find(part), std::string::npos) << message;
        }
        EXPECT_NE(message.find(aside[0]), std::string::npos) << message;
        EXPECT_EQ(store.getInt("levelnow"), 5);
        EXPECT_EQ(store.getFloat("mauhero"), 40.0f);
        store.setInt("levelnow", 6);  // saved again: no refusal
        EXPECT_EQ(log.count(LogLevel::Error), 0);
        EXPECT_EQ(store.carryOverKinds(kinds), 0);  // nothing left to carry over
    }
    LogCapture log;
    // The converted kinds must be in the file itself and not just in the open Store, so a new
    // Store finds nothing to carry over and sets no second file aside.
    Store reopened(path);
    EXPECT_EQ(reopened.carryOverKinds(kinds), 0);
    EXPECT_EQ(reopened.getInt("levelnow"), 6);
    EXPECT_EQ(reopened.getInt("gold"), 70);
    EXPECT_EQ(reopened.getFloat("mauhero"), 40.0f);
    EXPECT_EQ(reopened.getInt("heart"), -3);
    EXPECT_EQ(reopened.getInt("custom"), 3);
    EXPECT_EQ(log.count(LogLevel::Warning), 0);
    EXPECT_EQ(dir.damagedFiles().size(), 1u);
}

// Floats beyond the integers carry over as the nearest 32-bit integer.
TEST(StoreKinds, HugeFloatsCarryOverAtTheLimits) {
    TempDir dir;
    const std::string path = dir.file("save.db");
    {
        LogCapture quiet;
        Store store(path);
        // Such a float is far outside the int range, where a plain C++ cast is undefined, so the
        // value has to be limited before it is converted.
        store.setFloat("gold", std::numeric_limits<float>::max());
        store.setFloat("kimcuong", -std::numeric_limits<float>::max());
    }
    LogCapture log;
    Store store(path);
    EXPECT_EQ(store.carryOverKinds({{"gold", false}, {"kimcuong", false}}), 2);
    EXPECT_EQ(store.getInt("gold"), std::numeric_limits<int>::max());
    EXPECT_EQ(store.getInt("kimcuong"), std::numeric_limits<int>::min());
}
