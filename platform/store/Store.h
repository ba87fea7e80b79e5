#pragma once
// The player's save: int32 and float32 values by string key, kept in one SQLite file.
//
// Reads come from memory and never touch the file. Writes land in memory at once and wait as
// pending until commit(), which writes them all in one transaction; the engine commits at the
// end of every frame, at exit and when the app goes to the background. The file runs in WAL
// mode with synchronous=NORMAL: a killed process keeps every committed frame, and a power cut
// may lose the last few frames but never leaves half of one.
//
// File format (SQLite), as created:
//   CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL,
//                      kind INTEGER NOT NULL CHECK(kind IN (0,1)),
//                      value NOT NULL);
//   PRAGMA user_version = 1;
// kind 0 = integer: value is an INTEGER in int32 range;
// kind 1 = float:   value is a finite REAL in float32 range (written from a float, so exact).
//
// Opening never throws and never fails:
// - A file that cannot be read as such a store (not SQLite, truncated, failing
//   PRAGMA integrity_check, another schema or user_version, any bad row) is renamed to
//   "<path>.damaged-YYYYMMDD-HHMMSS" (UTC; "-1", "-2"... appended when taken; its -wal, -shm
//   and -journal sidecars move with it; nothing is deleted), one error names both paths, and a
//   fresh empty profile starts at <path>. The file and its -wal keep their bytes; the -shm is
//   only SQLite's index of the -wal and may have been rebuilt while reading.
// - A file still locked by another process after the busy timeout, or one that cannot be
//   created or written (read-only folder, missing folder), is left untouched: one error is
//   logged and the game runs on an empty in-memory profile that is lost at exit.
//
// One Store is used from one thread (the main loop).
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace store_detail {
enum class Kind : std::uint8_t { Int = 0, Float = 1 };  // the `kind` column

struct Entry {
    Kind kind = Kind::Int;
    bool pending = false;                 // changed since the last successful commit
    mutable bool mismatchWarned = false;  // read with the other kind already reported
    std::int32_t intValue = 0;
    float floatValue = 0.0f;
};

struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const noexcept {
        return std::hash<std::string_view>{}(key);
    }
};

using Values = std::unordered_map<std::string, Entry, KeyHash, std::equal_to<>>;

struct Connection;  // the open SQLite database and its prepared statements
}  // namespace store_detail

class Store {
public:
    static constexpr int kDefaultBusyTimeoutMs = 2000;

    // Opens or creates the save at `path` (see above for damaged, locked and unwritable files).
    // `busyTimeoutMs` bounds every wait on another process's lock, on open and in commit().
    explicit Store(std::string path, int busyTimeoutMs = kDefaultBusyTimeoutMs);
    ~Store();  // commits pending writes
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    // Whether the key holds a value (written in an earlier run or in this one).
    bool has(std::string_view key) const;
    // An absent key reads 0. A key written as the other kind reads 0 and logs a warning
    // (once per key).
    int getInt(std::string_view key) const;
    float getFloat(std::string_view key) const;

    // The kind each known key is kept in. A key the file holds with the other kind is carried
    // over rather than lost: the file is kept aside as a damaged one is (renamed, nothing
    // deleted), a fresh file at path() gets every value with that one converted (a float
    // rounded to the nearest integer within the 32-bit range), one message says so, and saving
    // goes on. Returns how many keys were converted. Call it once, right after opening.
    struct KeyKind {
        std::string_view key;
        bool isFloat;
    };
    int carryOverKinds(const std::vector<KeyKind>& kinds);

    // Visible to reads at once, written to the file by the next commit(). The first write gives
    // a key its kind for good: writing the other kind is refused with an error log and the
    // stored value stays; so is a NaN or infinite float. Writing the value a key already holds
    // costs nothing.
    void setInt(std::string_view key, int value);
    void setFloat(std::string_view key, float value);

    // Writes every pending change in one transaction; true when nothing was pending. On failure
    // returns false and keeps them pending for the next call; the error is logged on the first
    // failure of a run (not every frame) and an info line says when writing works again.
    bool commit();
    std::size_t pendingCount() const { return pending_.size(); }

    // Every value the store holds, in no particular order (for the automation report).
    struct Value {
        std::string_view key;
        bool isFloat;
        int intValue;
        float floatValue;
    };
    void forEach(const std::function<void(const Value&)>& visit) const;

    const std::string& path() const { return path_; }
    // False when running on the in-memory profile (nothing reaches the disk).
    bool persistent() const { return persistent_; }

    // "<SDL_GetPrefPath("MazeGame", "maze")>save.db", or "./save.db" with a warning when SDL
    // has no per-user folder.
    static std::string defaultPath();

private:
    using Entry = store_detail::Entry;
    using Kind = store_detail::Kind;
    using Slot = store_detail::Values::value_type;

    void open(int busyTimeoutMs);
    void replaceDamaged(const std::string& reason, int busyTimeoutMs);
    void openInMemory();
    // Moves the file aside and opens a fresh, empty one at path_ (the same file again when it
    // cannot be moved); returns what went wrong, empty on success; the aside name in `aside`.
    std::string moveAsideAndReopen(std::string& aside);
    void saveEverythingAgain();
    const Entry* find(std::string_view key, Kind kind) const;
    Slot* slotFor(std::string_view key, Kind kind, bool& created);
    void markPending(Slot& slot);
    std::string writePending();
    void reportCommit(const std::string& failure);

    std::string path_;
    bool persistent_ = false;
    store_detail::Values values_;
    std::vector<Slot*> pending_;  // unordered_map nodes never move, so pointers stay valid
    std::unique_ptr<store_detail::Connection> db_;
    int failedCommits_ = 0;  // in a row, for the log
    int busyTimeoutMs_ = kDefaultBusyTimeoutMs;
};
