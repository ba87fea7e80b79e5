/*
 * Writes files of known content into the temp directory, opens them through FileBytes and compares
 * every byte held. The content is then followed through move construction, move assignment and
 * reset, with the source checked to be empty after each move.
 */
#include "platform/core/FileBytes.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace {
std::string tempPath(const std::string& name) {
    // The process id keeps test processes running at the same time off each other's files.
    return (std::filesystem::temp_directory_path() /
            ("maze-filebytes-" + std::to_string(getpid()) + "-" + name))
        .string();
}

std::vector<unsigned char> written(const std::string& path, size_t size) {
    std::vector<unsigned char> bytes(size);
    // The pattern repeats every 251 bytes, which does not divide 4096, so bytes taken from the
    // wrong page would not match.
    for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<unsigned char>((i * 131 + 7) % 251);
    // The stream is a temporary: it closes, and so flushes, at the end of this statement, before a
    // caller reads the file.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(size));
    return bytes;
}
}  // namespace

// The bytes are the file's, all of them, over several pages, and stay valid once moved.
TEST(FileBytes, HoldsTheWholeFileAndMoves) {
    const std::string path = tempPath("data.bin");
    const std::vector<unsigned char> bytes = written(path, 3 * 4096 + 17);
    FileBytes file(path);
    ASSERT_EQ(file.size(), bytes.size());
    EXPECT_EQ(std::vector<unsigned char>(file.data(), file.data() + file.size()), bytes);

    FileBytes moved(std::move(file));
    EXPECT_TRUE(file.empty());
    EXPECT_EQ(file.data(), nullptr);
    ASSERT_EQ(moved.size(), bytes.size());
    EXPECT_EQ(std::vector<unsigned char>(moved.data(), moved.data() + moved.size()), bytes);
    FileBytes assigned;
    assigned = std::move(moved);
    EXPECT_TRUE(moved.empty());
    EXPECT_EQ(std::vector<unsigned char>(assigned.data(), assigned.data() + assigned.size()),
              bytes);
    assigned.reset();
    EXPECT_TRUE(assigned.empty());
    std::filesystem::remove(path);
}

// A missing file, an empty one and a folder read as nothing.
TEST(FileBytes, NothingToReadIsEmpty) {
    const std::string empty = tempPath("empty.bin");
    // Size 0 still creates the file, which keeps this case distinct from the missing one.
    written(empty, 0);
    for (const std::string& path :
         {tempPath("missing.bin"), empty, std::filesystem::temp_directory_path().string()}) {
        FileBytes file(path);
        EXPECT_TRUE(file.empty()) << path;
        EXPECT_EQ(file.data(), nullptr) << path;
    }
    std::filesystem::remove(empty);
}
