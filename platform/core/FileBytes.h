#pragma once
// A whole file's bytes, read-only, for the life of the object. Where the system can, the file
// is mapped rather than copied: its pages are then the file's own, shared with the system's
// cache, read in only where they are used, and given back under memory pressure at no cost
// (a font, of which a few glyphs' outlines are ever read). Elsewhere it is read into memory.
#include <cstddef>
#include <string>
#include <vector>

class FileBytes {
public:
    FileBytes() = default;
    explicit FileBytes(const std::string& path);
    ~FileBytes();
    FileBytes(const FileBytes&) = delete;
    FileBytes& operator=(const FileBytes&) = delete;
    FileBytes(FileBytes&& other) noexcept;
    FileBytes& operator=(FileBytes&& other) noexcept;

    // Null and 0 when the file could not be read or is empty.
    const unsigned char* data() const { return data_; }
    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    void reset();

private:
    const unsigned char* data_ = nullptr;
    size_t size_ = 0;
    bool mapped_ = false;
    std::vector<unsigned char> copy_;  // where the file is not mapped
};
