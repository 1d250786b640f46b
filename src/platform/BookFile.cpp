// What a book file does alike on every system: it moves, and it closes when it goes.
#include <utility>

#include "platform/Files.h"

namespace platform {

BookFile::BookFile(BookFile&& other) noexcept
    : handle_(std::exchange(other.handle_, -1)),
      stream_(std::exchange(other.stream_, nullptr)),
      access_(other.access_),
      size_(other.size_) {}

BookFile& BookFile::operator=(BookFile&& other) noexcept {
    if (this != &other) {
        close();
        handle_ = std::exchange(other.handle_, -1);
        stream_ = std::exchange(other.stream_, nullptr);
        access_ = other.access_;
        size_ = other.size_;
    }
    return *this;
}

BookFile::~BookFile() { close(); }

}  // namespace platform
