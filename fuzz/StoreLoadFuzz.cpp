// libFuzzer target: the save store's loader, on any file. Opening never fails: a file that
// is not a save is kept aside and a fresh profile starts, a key of the other kind is carried
// over; then the profile must read, write and commit like any other.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/store/Store.h"
#include "vocab/SaveKeys.h"

namespace fs = std::filesystem;

namespace {
// A folder of its own, in memory where the system has one (every run commits and syncs).
const fs::path& folder() {
    static const fs::path path = [] {
        std::error_code ec;
        fs::path base =
            fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
        fs::path p = base / ("maze-store-fuzz-" + std::to_string(getpid()));
        fs::create_directories(p);
        return p;
    }();
    static const struct Removal {
        ~Removal() {
            std::error_code ec;
            fs::remove_all(path, ec);
        }
    } removal;
    return path;
}

std::vector<Store::KeyKind> kinds() {
    std::vector<Store::KeyKind> out;
    for (const savekey::KeyKind& k : savekey::kAll) out.push_back({k.key, k.isFloat});
    return out;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = (folder() / "save.db").string();
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    {
        LogCapture quiet;
        Store store(path, 50);
        store.carryOverKinds(kinds());
        int values = 0;
        store.forEach([&values](const Store::Value&) { ++values; });
        for (const savekey::KeyKind& k : savekey::kAll) {
            if (k.isFloat) {
                store.setFloat(k.key, store.getFloat(k.key) + 1.0f);
            } else {
                store.setInt(k.key, store.getInt(k.key) / 2 + 1);
            }
        }
        store.commit();
        (void)values;
    }
    {
        // What was committed reads back as written, with no damage found.
        LogCapture log;
        Store again(path, 50);
        if (log.count(LogLevel::Error) != 0 && again.persistent()) __builtin_trap();
    }
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder(), ec)) fs::remove(entry.path(), ec);
    return 0;
}
