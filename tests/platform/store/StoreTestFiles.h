#pragma once
// Real files for the store tests: a fresh folder per test and a raw SQLite connection for
// looking at (or spoiling) a save behind the Store's back.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/core/Log.h"

namespace store_test {
namespace fs = std::filesystem;

// A new empty folder under the system temp folder, removed with everything in it.
class TempDir {
public:
    TempDir() {
        static int counter = 0;
        for (;;) {
            path_ = fs::temp_directory_path() /
                    ("maze-store-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
            if (fs::create_directory(path_)) break;
        }
    }
    ~TempDir() {
        std::error_code ec;
        fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const fs::path& path() const { return path_; }
    std::string file(const std::string& name) const { return (path_ / name).string(); }

    // Files set aside as damaged (main files only, not their sidecars), sorted.
    std::vector<std::string> damagedFiles() const {
        std::vector<std::string> found;
        for (const auto& item : fs::directory_iterator(path_)) {
            std::string name = item.path().filename().string();
            bool sidecar =
                name.ends_with("-wal") || name.ends_with("-shm") || name.ends_with("-journal");
            if (name.find(".damaged-") != std::string::npos && !sidecar) {
                found.push_back(item.path().string());
            }
        }
        std::sort(found.begin(), found.end());
        return found;
    }

private:
    fs::path path_;
};

inline std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A plain SQLite connection, as another tool or process would have.
class RawDb {
public:
    explicit RawDb(const std::string& path) {
        EXPECT_EQ(sqlite3_open(path.c_str(), &db_), SQLITE_OK) << path;
    }
    ~RawDb() { sqlite3_close(db_); }
    RawDb(const RawDb&) = delete;
    RawDb& operator=(const RawDb&) = delete;

    // Returns the SQLite result code; failures are reported as test failures too.
    int exec(const std::string& sql) {
        int rc = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr);
        EXPECT_EQ(rc, SQLITE_OK) << sql << ": " << sqlite3_errmsg(db_);
        return rc;
    }
    // The first column of the first row as an integer (0 when there is no row).
    sqlite3_int64 queryInt(const std::string& sql) {
        sqlite3_stmt* statement = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr), SQLITE_OK)
            << sql << ": " << sqlite3_errmsg(db_);
        sqlite3_int64 value = 0;
        if (statement && sqlite3_step(statement) == SQLITE_ROW) {
            value = sqlite3_column_int64(statement, 0);
        }
        sqlite3_finalize(statement);
        return value;
    }

private:
    sqlite3* db_ = nullptr;
};

inline std::vector<std::string> loggedErrors(const LogCapture& log) {
    std::vector<std::string> errors;
    for (const auto& entry : log.entries()) {
        if (entry.level == LogLevel::Error) errors.push_back(entry.message);
    }
    return errors;
}
}  // namespace store_test
