/*
 * Holds integer and float values by key in memory and saves them to an SQLite file. Opening checks
 * the file and loads its rows into values_; after that, reads never touch the database, and writes
 * change values_ and queue the slot in pending_. commit writes the queue in one transaction and
 * empties it only on success, so a failed save is retried by a later commit. A damaged file is
 * renamed and replaced, while a locked or unusable one is left alone and an in-memory database
 * takes its place.
 */
#include "platform/store/Store.h"

#include <SDL.h>
#include <sqlite3.h>

#include <bit>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <iterator>
#include <limits>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/core/Saturate.h"

namespace fs = std::filesystem;
using store_detail::Entry;
using store_detail::Kind;
using store_detail::Values;

namespace {
constexpr std::string_view kTag = "store";
// value has no declared type, so SQLite keeps it as bound: the float 2.0 stays a real. A numeric
// column would turn it into an integer, which decodeValue rejects for kind 1. The columns must
// agree with kColumns, and the version with the one readStore accepts.
constexpr const char* kCreateSchema =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL,"
    " kind INTEGER NOT NULL CHECK(kind IN (0,1)), value NOT NULL);"
    "PRAGMA user_version = 1;";
// SQLite builds these names from the database's own name, so they have to be renamed along with
// it.
constexpr const char* kSidecars[] = {"-wal", "-shm", "-journal"};

struct StatementDeleter {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

// What stands between a file and a usable store.
enum class Trouble { None, Damaged, Locked, Unusable };

// True means trouble, the reverse of a success flag, so a step can be run and its trouble passed
// on in a single if.
struct Problem {
    Trouble trouble = Trouble::None;
    std::string reason;
    explicit operator bool() const { return trouble != Trouble::None; }
};

// The low byte is the primary code. openFile turns extended codes on, so a busy variant such as
// 517 (5 + 2 * 256) still gives Locked. Damaged alone makes Store move the file away, so a passing
// fault must not be sorted there.
Trouble troubleOf(int rc) {
    switch (rc & 0xff) {
        case SQLITE_OK:
        case SQLITE_ROW:
        case SQLITE_DONE:
            return Trouble::None;
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
            return Trouble::Damaged;
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return Trouble::Locked;
        default:
            return Trouble::Unusable;  // cannot open, read-only, I/O error, disk full...
    }
}

// Call this straight after the failing step, since the connection keeps only its latest message.
// Without a connection the general text for the code is used.
Problem sqliteProblem(sqlite3* db, int rc) {
    return {troubleOf(rc), db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)};
}

Problem damaged(std::string reason) {
    return {Trouble::Damaged, std::move(reason)};
}

Problem exec(sqlite3* db, const char* sql) {
    int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    return rc == SQLITE_OK ? Problem{} : sqliteProblem(db, rc);
}

int prepare(sqlite3* db, const char* sql, Statement& out) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    out.reset(statement);
    return rc;
}

// Steps a kept statement once and makes it ready for the next use.
int run(sqlite3_stmt* statement) {
    int rc = sqlite3_step(statement);
    // The reset ends the run, so the statement holds no locks and accepts new bindings. The step's
    // code is returned because it already carries the error.
    sqlite3_reset(statement);
    return rc;
}

std::string columnText(sqlite3_stmt* row, int column) {
    // The text is fetched before its byte count, as the fetch may convert the value and change its
    // length. Using the count keeps zero bytes inside a key.
    auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(row, column)))
                : std::string();
}

bool equalsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // tolower is undefined for negative values other than EOF, which a plain char can give for
        // bytes above 127.
        auto ca = static_cast<unsigned char>(a[i]), cb = static_cast<unsigned char>(b[i]);
        if (std::tolower(ca) != std::tolower(cb)) return false;
    }
    return true;
}

const char* typeName(int type) {
    switch (type) {
        case SQLITE_INTEGER:
            return "an integer";
        case SQLITE_FLOAT:
            return "a real";
        case SQLITE_TEXT:
            return "text";
        case SQLITE_BLOB:
            return "a blob";
        default:
            return "null";
    }
}

// Runs a query whose first row's first column is wanted as an integer.
Problem queryInt(sqlite3* db, const char* sql, sqlite3_int64& out) {
    // Finalised on return, so no read is left open when configure later changes the journal mode.
    Statement statement;
    int rc = prepare(db, sql, statement);
    if (rc == SQLITE_OK) rc = sqlite3_step(statement.get());
    if (rc != SQLITE_ROW) return sqliteProblem(db, rc);
    out = sqlite3_column_int64(statement.get(), 0);
    return {};
}

// The full check, indexes included: quick_check passes a file whose key index lacks rows,
// and the game's own writes through that index would then spoil the file for good.
Problem integrityCheck(sqlite3* db) {
    Statement statement;
    int rc = prepare(db, "PRAGMA integrity_check(1)", statement);
    if (rc == SQLITE_OK) rc = sqlite3_step(statement.get());
    if (rc != SQLITE_ROW) return sqliteProblem(db, rc);
    std::string verdict = columnText(statement.get(), 0);
    return verdict == "ok" ? Problem{} : damaged("integrity check failed: " + verdict);
}

struct ColumnShape {
    const char* name;
    const char* type;
    int primaryKey;
};
// Same order as in kCreateSchema. The empty type is what table_info reports for a column declared
// without one, and the 1 is the key's place in the primary key.
constexpr ColumnShape kColumns[] = {{"key", "TEXT", 1}, {"kind", "INTEGER", 0}, {"value", "", 0}};

// `row` is a PRAGMA table_info row: cid, name, type, notnull, dflt_value, pk.
bool columnMatches(sqlite3_stmt* row, const ColumnShape& shape) {
    return equalsIgnoreCase(columnText(row, 1), shape.name) &&
           equalsIgnoreCase(columnText(row, 2), shape.type) && sqlite3_column_int(row, 3) == 1 &&
           sqlite3_column_int(row, 5) == shape.primaryKey;
}

Problem checkShape(sqlite3* db) {
    sqlite3_int64 tables = 0;
    const char* countSql = "SELECT count(*) FROM sqlite_master WHERE type='table' AND name='prefs'";
    if (Problem p = queryInt(db, countSql, tables)) return p;
    if (tables != 1) return damaged("it has no prefs table");
    Statement statement;
    int rc = prepare(db, "PRAGMA table_info(prefs)", statement);
    if (rc != SQLITE_OK) return sqliteProblem(db, rc);
    std::size_t columns = 0;
    while ((rc = sqlite3_step(statement.get())) == SQLITE_ROW) {
        // The count is tested first, so a fourth column is refused without reading past the end of
        // kColumns. Too few columns are caught after the loop.
        if (columns == std::size(kColumns) || !columnMatches(statement.get(), kColumns[columns])) {
            return damaged("its prefs table has the wrong columns");
        }
        ++columns;
    }
    if (rc != SQLITE_DONE) return sqliteProblem(db, rc);
    if (columns != std::size(kColumns)) return damaged("its prefs table has the wrong columns");
    return {};
}

// Reads the value columns of one prefs row into `entry`; returns what is wrong, empty if fine.
std::string decodeValue(sqlite3_stmt* row, Entry& entry) {
    // Types are checked before values are read because SQLite converts silently: the text 'abc'
    // read as an integer would give 0 and pass as a stored value.
    if (sqlite3_column_type(row, 1) != SQLITE_INTEGER) return "its kind is not 0 or 1";
    sqlite3_int64 kind = sqlite3_column_int64(row, 1);
    int type = sqlite3_column_type(row, 2);
    if (kind == 0) {
        if (type != SQLITE_INTEGER) return std::string("its integer value is ") + typeName(type);
        sqlite3_int64 v = sqlite3_column_int64(row, 2);
        // The value is still 64 bits wide here, so 2147483648, one past the upper limit, is
        // reported instead of being narrowed to another number.
        if (v < std::numeric_limits<std::int32_t>::min() ||
            v > std::numeric_limits<std::int32_t>::max()) {
            return "its integer value " + std::to_string(v) + " is out of int32 range";
        }
        entry = Entry{Kind::Int, false, false, static_cast<std::int32_t>(v), 0.0f};
        return {};
    }
    if (kind == 1) {
        if (type != SQLITE_FLOAT) return std::string("its float value is ") + typeName(type);
        double v = sqlite3_column_double(row, 2);
        // Tested as a double, since narrowing one beyond float's range is undefined.
        if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max()) {
            return "its float value " + std::to_string(v) + " is not a finite float";
        }
        entry = Entry{Kind::Float, false, false, 0, static_cast<float>(v)};
        return {};
    }
    return "its kind " + std::to_string(kind) + " is not 0 or 1";
}

Problem loadRows(sqlite3* db, Values& out) {
    Statement statement;
    int rc = prepare(db, "SELECT key, kind, value FROM prefs", statement);
    if (rc != SQLITE_OK) return sqliteProblem(db, rc);
    while ((rc = sqlite3_step(statement.get())) == SQLITE_ROW) {
        sqlite3_stmt* row = statement.get();
        if (sqlite3_column_type(row, 0) != SQLITE_TEXT) return damaged("a key is not text");
        std::string key = columnText(row, 0);
        Entry entry;
        std::string fault = decodeValue(row, entry);
        if (!fault.empty()) return damaged("the row for key '" + key + "' is bad: " + fault);
        // Rows read before a bad one stay in `out`. openFile passes a local map, so a partial load
        // does not reach the store.
        out.emplace(std::move(key), entry);
    }
    return rc == SQLITE_DONE ? Problem{} : sqliteProblem(db, rc);
}

// Reads a store without writing to it. An empty database (new file) sets `fresh`.
Problem readStore(sqlite3* db, Values& out, bool& fresh) {
    sqlite3_int64 version = 0, objects = 0;
    if (Problem p = queryInt(db, "PRAGMA user_version", version)) return p;
    if (Problem p = queryInt(db, "SELECT count(*) FROM sqlite_master", objects)) return p;
    // Version 0 alone is not enough: another program's database may leave user_version at 0 but
    // has objects in it. Such a file goes on to be rejected instead of being given our table.
    fresh = version == 0 && objects == 0;
    if (fresh) return {};
    if (Problem p = integrityCheck(db)) return p;
    if (version != 1) {
        return damaged("it is not a save file of this game (user_version " +
                       std::to_string(version) + ")");
    }
    if (Problem p = checkShape(db)) return p;
    return loadRows(db, out);
}

// Takes the write lock once (so a file another process holds shows up now, not mid-game) and
// creates the schema in a new file.
Problem claim(sqlite3* db, bool fresh) {
    if (Problem p = exec(db, "BEGIN IMMEDIATE")) return p;
    // The table and user_version are created in one transaction, so an interrupted start leaves an
    // empty database and not a table without its version.
    Problem p = fresh ? exec(db, kCreateSchema) : Problem{};
    if (!p) p = exec(db, "COMMIT");
    // A COMMIT that fails as busy leaves the transaction open. Autocommit is off while one is
    // open, so the rollback runs only when there is something to undo, and the first problem is
    // still the one returned.
    if (p && !sqlite3_get_autocommit(db)) exec(db, "ROLLBACK");
    return p;
}

Problem configure(sqlite3* db) {
    // WAL mode is recorded in the file, so this waits until readStore has accepted it. In that
    // mode NORMAL can lose the latest commits on a power cut but keeps the database consistent.
    if (Problem p = exec(db, "PRAGMA journal_mode=WAL")) return p;
    return exec(db, "PRAGMA synchronous=NORMAL");
}

std::string utcStamp() {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
    return text;
}

bool taken(const std::string& name) {
    std::error_code ec;
    if (fs::exists(name, ec) || ec) return true;
    // A leftover sidecar under the new name would be overwritten by the move or taken for part of
    // the moved database.
    for (const char* suffix : kSidecars) {
        if (fs::exists(name + suffix, ec) || ec) return true;
    }
    return false;
}

std::string asideName(const std::string& path) {
    const std::string base = path + ".damaged-" + utcStamp();
    std::string name = base;
    // Two moves within the same second share a stamp, so the second name ends in -1 and the next
    // in -2.
    for (int n = 1; taken(name); ++n) name = base + "-" + std::to_string(n);
    return name;
}

// Renames the file and its sidecars to `target`; returns what went wrong, empty on success.
std::string moveAside(const std::string& path, const std::string& target) {
    std::error_code ec;
    // The main file goes first: if it cannot be renamed, nothing has been moved yet. The sidecars
    // follow because the WAL may hold commits that are not in the main file.
    fs::rename(path, target, ec);
    if (ec) return ec.message();
    for (const char* suffix : kSidecars) {
        if (!fs::exists(path + suffix, ec)) continue;
        fs::rename(path + suffix, target + suffix, ec);
        if (ec) return std::string("could not move its ") + suffix + " file: " + ec.message();
    }
    return {};
}
}  // namespace

struct store_detail::Connection {
    sqlite3* db = nullptr;
    Statement begin, upsert, commit, rollback;

    ~Connection() {
        // Members are destroyed only after this body, so the statements are finalised by hand
        // first; close_v2 puts off the real closing while one is alive.
        begin.reset();
        upsert.reset();
        commit.reset();
        rollback.reset();
        sqlite3_close_v2(db);  // the last connection checkpoints and removes the -wal file
    }

    // SQLite looks up table names while preparing, so the prefs table must exist before this is
    // called.
    Problem prepareStatements() {
        const std::pair<Statement*, const char*> statements[] = {
            {&begin, "BEGIN IMMEDIATE"},
            {&upsert, "INSERT OR REPLACE INTO prefs(key, kind, value) VALUES(?1, ?2, ?3)"},
            {&commit, "COMMIT"},
            {&rollback, "ROLLBACK"}};
        for (const auto& [statement, sql] : statements) {
            int rc = prepare(db, sql, *statement);
            if (rc != SQLITE_OK) return sqliteProblem(db, rc);
        }
        return {};
    }
};

using store_detail::Connection;

namespace {
// Opens `path` as a store and loads its values; on trouble leaves the file as it found it.
Problem openFile(const std::string& path, int busyTimeoutMs, std::unique_ptr<Connection>& out,
                 Values& values) {
    auto c = std::make_unique<Connection>();
    int rc =
        sqlite3_open_v2(path.c_str(), &c->db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // SQLite can hand back a connection even when opening fails; `c` owns it and closes it on each
    // early return.
    if (rc != SQLITE_OK) return sqliteProblem(c->db, rc);
    sqlite3_extended_result_codes(c->db, 1);
    sqlite3_busy_timeout(c->db, busyTimeoutMs);
    // Closing a rejected file must not checkpoint its WAL into it: it is kept as found.
    sqlite3_db_config(c->db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, static_cast<int*>(nullptr));
    Values loaded;
    bool fresh = false;
    // readStore comes first because it writes nothing: a file it rejects is turned away before
    // configure and claim can change it.
    if (Problem p = readStore(c->db, loaded, fresh)) return p;
    if (Problem p = configure(c->db)) return p;
    if (Problem p = claim(c->db, fresh)) return p;
    if (Problem p = c->prepareStatements()) return p;
    // The file is accepted, so closing may fold the WAL into it again; moveAsideAndReopen depends
    // on that.
    sqlite3_db_config(c->db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, static_cast<int*>(nullptr));
    // The outputs are set only here, so after a failure the caller's connection and values are as
    // they were.
    out = std::move(c);
    values = std::move(loaded);
    return {};
}

std::string valueText(const Entry& e) {
    if (e.kind == Kind::Int) return std::to_string(e.intValue);
    char text[32];
    // Nine significant digits are enough to tell any two floats apart.
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(e.floatValue));
    return text;
}

const char* kindName(Kind kind) {
    return kind == Kind::Int ? "an integer" : "a float";
}

std::string cannotUse(const std::string& path, const Problem& p) {
    if (p.trouble == Trouble::Locked) {
        return "save file " + path + " is locked by another process (" + p.reason + ")";
    }
    return "cannot use save file " + path + " (" + p.reason + ")";
}

std::string describe(const Values& values) {
    return std::to_string(values.size()) + (values.size() == 1 ? " value" : " values");
}
}  // namespace

Store::Store(std::string path, int busyTimeoutMs)
    : path_(std::move(path)), busyTimeoutMs_(busyTimeoutMs) {
    open(busyTimeoutMs);
    // No file could be used. The in-memory database takes the same statements, so commit needs no
    // separate path and succeeds without anything reaching the disk.
    if (!db_) openInMemory();
}

Store::~Store() {
    // Writes what is still pending while the connection is open; members are destroyed after this
    // body.
    commit();
}

void Store::open(int busyTimeoutMs) {
    if (path_.empty()) {
        Log::error(kTag, "no save path given; progress will not be saved this session");
        return;
    }
    Problem p = openFile(path_, busyTimeoutMs, db_, values_);
    // Damage alone replaces the file. A locked or unreadable one may hold good progress, so it
    // stays where it is.
    if (p.trouble == Trouble::Damaged) {
        replaceDamaged(p.reason, busyTimeoutMs);
    } else if (p) {
        Log::error(kTag, cannotUse(path_, p) + "; progress will not be saved this session");
    } else {
        persistent_ = true;
        Log::info(kTag, "opened save file " + path_ + " (" + describe(values_) + ")");
    }
}

void Store::replaceDamaged(const std::string& reason, int busyTimeoutMs) {
    // openFile has closed its connection by now, so the file is not in use by this store when it
    // is renamed.
    const std::string aside = asideName(path_);
    std::string moveFault = moveAside(path_, aside);
    if (!moveFault.empty()) {
        Log::error(kTag, "save file " + path_ + " is damaged (" + reason +
                             ") and could not be moved to " + aside + " (" + moveFault +
                             "); progress will not be saved this session");
        return;
    }
    Log::error(kTag, "save file " + path_ + " is damaged (" + reason + "); kept it as " + aside +
                         " and started a fresh profile");
    Problem again = openFile(path_, busyTimeoutMs, db_, values_);
    if (again) {
        Log::error(kTag, "could not start the fresh profile: " + cannotUse(path_, again) +
                             "; progress will not be saved this session");
        return;
    }
    persistent_ = true;
}

// An empty result means the old file is at `aside` and a new one is open. Otherwise db_ tells the
// rest: set, a file is open at the path; null, none could be opened.
std::string Store::moveAsideAndReopen(std::string& aside) {
    aside = asideName(path_);
    db_.reset();  // closing checkpoints the file: it is kept aside as last committed
    std::string fault = moveAside(path_, aside);
    if (!fault.empty()) fault = "could not move it to " + aside + " (" + fault + ")";
    Values ignored;  // the new file is empty; the same file again holds what is in memory
    Problem p = openFile(path_, busyTimeoutMs_, db_, ignored);
    if (p) fault += (fault.empty() ? "" : "; ") + cannotUse(path_, p);
    return fault;
}

void Store::saveEverythingAgain() {
    // A new file starts empty, so unchanged values have to be written too. Slots already queued
    // are skipped by markPending.
    for (Slot& slot : values_) markPending(slot);
    commit();
}

int Store::carryOverKinds(const std::vector<KeyKind>& kinds) {
    std::string changes;
    int converted = 0;
    for (const KeyKind& k : kinds) {
        auto it = values_.find(k.key);
        const Kind want = k.isFloat ? Kind::Float : Kind::Int;
        if (it == values_.end() || it->second.kind == want) continue;
        Entry& e = it->second;
        const std::string was = valueText(e);
        if (want == Kind::Int) {
            // Halves round away from zero: 2.5 becomes 3 and -2.5 becomes -3 before the conversion
            // to int.
            e.intValue = saturate::toInt(std::round(static_cast<double>(e.floatValue)));
        } else {
            // Beyond 2^24 a float cannot hold every integer: 16777217 becomes 16777216.
            e.floatValue = static_cast<float>(e.intValue);
        }
        e.kind = want;
        // The kind has changed, so a later read as the other kind is a new mismatch and gets its
        // own warning.
        e.mismatchWarned = false;
        changes += std::string(changes.empty() ? "" : ", ") + "'" + std::string(k.key) + "' from " +
                   kindName(want == Kind::Int ? Kind::Float : Kind::Int) + " " + was + " to " +
                   kindName(want) + " " + valueText(e);
        ++converted;
    }
    if (converted == 0) return 0;
    // Reads use values_, which already has the converted entries, and there is no file to keep
    // aside.
    if (!persistent_) {
        Log::warning(kTag, "carried over " + changes + " (not saved: in-memory profile)");
        return converted;
    }
    std::string aside;
    std::string fault = moveAsideAndReopen(aside);
    if (fault.empty()) {
        Log::warning(kTag, "save file " + path_ + " held keys of the wrong kind; kept it as " +
                               aside + " and carried them over to a new " + path_ + ": " + changes);
    } else if (!db_) {
        // No file opens at the path any more: play on in memory, as with a damaged file.
        persistent_ = false;
        openInMemory();
        Log::error(kTag, "save file " + path_ + " held keys of the wrong kind (" + changes + "); " +
                             fault + "; progress will not be saved this session");
        return converted;
    } else {
        Log::warning(kTag, "save file " + path_ + " held keys of the wrong kind; " + fault +
                               ", so the converted values replace them in it: " + changes);
    }
    saveEverythingAgain();
    return converted;
}

void Store::openInMemory() {
    auto c = std::make_unique<Connection>();
    Problem p = sqliteProblem(nullptr, sqlite3_open(":memory:", &c->db));
    // Each step runs only if the one before it worked, and the schema has to precede the
    // statements. If this fails, db_ stays null: values can still be read and set, but commits
    // with pending changes fail.
    if (!p) p = exec(c->db, kCreateSchema);
    if (!p) p = c->prepareStatements();
    if (p) {
        Log::error(kTag, "cannot open an in-memory profile either (" + p.reason + ")");
        return;
    }
    db_ = std::move(c);
}

const Entry* Store::find(std::string_view key, Kind kind) const {
    auto it = values_.find(key);
    if (it == values_.end()) return nullptr;
    const Entry& entry = it->second;
    if (entry.kind == kind) return &entry;
    if (!entry.mismatchWarned) {
        // Set through a const entry, so the field has to be mutable. It limits the warning to one
        // per key, however often the key is read.
        entry.mismatchWarned = true;
        Log::warning(kTag, "key '" + std::string(key) + "' holds " + kindName(entry.kind) +
                               ", read as " + kindName(kind) + "; returning 0");
    }
    return nullptr;
}

bool Store::has(std::string_view key) const {
    // Either kind counts, so a key can be present here and still read as 0 through the other
    // getter.
    return values_.find(key) != values_.end();
}

int Store::getInt(std::string_view key) const {
    const Entry* entry = find(key, Kind::Int);
    return entry ? entry->intValue : 0;
}

float Store::getFloat(std::string_view key) const {
    const Entry* entry = find(key, Kind::Float);
    return entry ? entry->floatValue : 0.0f;
}

Store::Slot* Store::slotFor(std::string_view key, Kind kind, bool& created) {
    auto it = values_.find(key);
    created = it == values_.end();
    // Callers queue this address in pending_, so the container must not move its elements when
    // others are added.
    if (created) return &*values_.emplace(std::string(key), Entry{kind}).first;
    if (it->second.kind == kind) return &*it;
    Log::error(kTag, std::string("refused to write ") + kindName(kind) + " to key '" +
                         std::string(key) + "', which holds " + kindName(it->second.kind));
    return nullptr;
}

void Store::markPending(Slot& slot) {
    // The flag keeps a slot in the queue only once, however often it changes before a commit,
    // which then writes its latest value.
    if (slot.second.pending) return;
    slot.second.pending = true;
    pending_.push_back(&slot);
}

void Store::setInt(std::string_view key, int value) {
    bool created = false;
    Slot* slot = slotFor(key, Kind::Int, created);
    // A new key is queued even when its value is 0, so that it gets a row; setting an existing key
    // to the value it has costs no write.
    if (!slot || (!created && slot->second.intValue == value)) return;
    slot->second.intValue = value;
    markPending(*slot);
}

void Store::setFloat(std::string_view key, float value) {
    // decodeValue counts a non-finite value as damage, so letting one into the file could cost the
    // whole profile at the next start.
    if (!std::isfinite(value)) {
        Log::error(kTag, "refused to write a non-finite float to key '" + std::string(key) + "'");
        return;
    }
    bool created = false;
    Slot* slot = slotFor(key, Kind::Float, created);
    if (!slot) return;
    // Compared as bits: 0.0 and -0.0 are equal under == but differ here, so a change of sign is
    // saved too.
    if (!created && std::bit_cast<std::uint32_t>(slot->second.floatValue) ==
                        std::bit_cast<std::uint32_t>(value)) {
        return;
    }
    slot->second.floatValue = value;
    markPending(*slot);
}

bool Store::commit() {
    if (pending_.empty()) return true;
    std::string failure = writePending();
    // Comes before the queue is cleared, because the message counts pending_. On failure the queue
    // and its flags stay for the next commit.
    reportCommit(failure);
    if (!failure.empty()) return false;
    for (Slot* slot : pending_) slot->second.pending = false;
    pending_.clear();
    return true;
}

// One transaction for every pending key; returns the failure, empty on success.
std::string Store::writePending() {
    if (!db_) return "no database";
    sqlite3* db = db_->db;
    // The write lock is taken before any row, so a failure here leaves no transaction to undo.
    if (run(db_->begin.get()) != SQLITE_DONE) return sqlite3_errmsg(db);
    sqlite3_stmt* upsert = db_->upsert.get();
    int rc = SQLITE_DONE;
    for (const Slot* slot : pending_) {
        const auto& [key, entry] = *slot;
        // SQLITE_STATIC lets SQLite read the key's bytes in place. The slot outlives the step, and
        // the bindings are cleared after the loop so that no pointer stays behind.
        sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        // The enum's numbers go into the file and must stay 0 for integers and 1 for floats, as
        // decodeValue reads them.
        sqlite3_bind_int(upsert, 2, static_cast<int>(entry.kind));
        if (entry.kind == Kind::Int) {
            sqlite3_bind_int(upsert, 3, entry.intValue);
        } else {
            sqlite3_bind_double(upsert, 3, entry.floatValue);
        }
        rc = run(upsert);
        if (rc != SQLITE_DONE) break;
    }
    sqlite3_clear_bindings(upsert);
    if (rc == SQLITE_DONE) rc = run(db_->commit.get());
    if (rc == SQLITE_DONE) return {};
    // Copied before the rollback, which replaces the message. Some errors, such as a full disk,
    // can end the transaction by themselves, so autocommit is checked first.
    std::string failure = sqlite3_errmsg(db);
    if (!sqlite3_get_autocommit(db)) run(db_->rollback.get());
    return failure;
}

void Store::reportCommit(const std::string& failure) {
    if (failure.empty()) {
        if (failedCommits_ > 0) {
            Log::info(kTag, "saved to " + path_ + " again after " + std::to_string(failedCommits_) +
                                " failed attempts");
        }
        failedCommits_ = 0;
        return;
    }
    // Only the first failure in a row is logged. Three failed commits and then a good one give one
    // error line and one line saying 3 failed attempts.
    if (failedCommits_++ == 0) {
        Log::error(kTag, "cannot save " + std::to_string(pending_.size()) + " changes to " + path_ +
                             " (" + failure + "); will retry");
    }
}

std::string Store::defaultPath() {
    char* folder = SDL_GetPrefPath("MazeGame", "maze");
    if (!folder) {
        Log::warning(kTag, std::string("no per-user data folder (") + SDL_GetError() +
                               "); saving to ./save.db");
        return "./save.db";
    }
    // SDL's folder already ends in a separator. Its string belongs to the caller and is released
    // with SDL_free once copied.
    std::string path = std::string(folder) + "save.db";
    SDL_free(folder);
    return path;
}

void Store::forEach(const std::function<void(const Value&)>& visit) const {
    for (const auto& [key, entry] : values_) {
        // Both numbers are passed, but only the one chosen by the flag counts: after
        // carryOverKinds the other still holds the value from before the conversion.
        visit({key, entry.kind == Kind::Float, entry.intValue, entry.floatValue});
    }
}
