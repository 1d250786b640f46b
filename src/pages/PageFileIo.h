// Reading a file whole and replacing a file so that it is never left half-written.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <vector>

// An open file descriptor, closed when the handle goes.
class FileHandle {
public:
    explicit FileHandle(int fd) : fd_(fd) {}
    FileHandle(FileHandle&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    FileHandle& operator=(FileHandle&&) = delete;
    ~FileHandle();

    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    // Closes now and tells whether the close succeeded.
    bool Close();

private:
    int fd_;
};

// The handle is not valid when the file cannot be opened (the last error says why).
FileHandle OpenForReading(const char* path);

// Reads the rest of the file. False when a read fails or the file holds more than `limit` bytes.
bool ReadWholeFile(const FileHandle& file, std::vector<uint8_t>& bytes, size_t limit);

// Writes the parts, in order, to a new file beside `path` and puts it in place of `path` only
// once all of it has reached the disk. On any failure `path` keeps its old content, the new
// file is removed and the result is false.
bool ReplaceFile(const char* path, std::initializer_list<std::span<const uint8_t>> parts);
