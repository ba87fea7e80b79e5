/*
 * Gets a file's bytes by mapping it where the system offers mmap, and otherwise by reading it into
 * copy_. Either way data_ and size_ describe the result, and mapped_ tells reset() whether there
 * is a mapping to undo. A file that cannot be opened leaves the object empty.
 */
#include "platform/core/FileBytes.h"

#include <fstream>
#include <utility>

#if !defined(__EMSCRIPTEN__) && __has_include(<sys/mman.h>)
#define MAZE_MAP_FILES 1
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

FileBytes::FileBytes(const std::string& path) {
#ifdef MAZE_MAP_FILES
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;
    struct stat st {};
    const bool regular = fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    if (regular && st.st_size > 0) {
        void* at = mmap(nullptr, static_cast<size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
        if (at != MAP_FAILED) {
            data_ = static_cast<const unsigned char*>(at);
            size_ = static_cast<size_t>(st.st_size);
            mapped_ = true;
        }
    }
    close(fd);  // a mapping outlives its descriptor
    // Only a non-empty regular file whose mapping failed goes on to the stream; a directory or
    // pipe gives empty bytes.
    if (mapped_ || !regular || st.st_size == 0) return;
#endif
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return;
    // Read at its size: growing the buffer a byte at a time leaves it up to twice as big.
    std::streamoff size = in.tellg();
    in.seekg(0);
    if (size <= 0) return;
    copy_.resize(static_cast<size_t>(size));
    if (!in.read(reinterpret_cast<char*>(copy_.data()), size)) {
        copy_.clear();
        return;
    }
    data_ = copy_.data();
    size_ = copy_.size();
}

FileBytes::~FileBytes() {
    reset();
}

FileBytes::FileBytes(FileBytes&& other) noexcept {
    *this = std::move(other);
}

FileBytes& FileBytes::operator=(FileBytes&& other) noexcept {
    if (this == &other) return *this;
    reset();
    data_ = std::exchange(other.data_, nullptr);
    size_ = std::exchange(other.size_, 0);
    mapped_ = std::exchange(other.mapped_, false);
    // Moving the vector hands over its buffer, so a data_ that points into it stays valid.
    copy_ = std::move(other.copy_);
    other.copy_.clear();
    return *this;
}

void FileBytes::reset() {
#ifdef MAZE_MAP_FILES
    // Needs data_ and size_ as they were mapped, so it comes before they are cleared.
    if (mapped_) munmap(const_cast<unsigned char*>(data_), size_);
#endif
    data_ = nullptr;
    size_ = 0;
    mapped_ = false;
    copy_.clear();
    copy_.shrink_to_fit();
}
