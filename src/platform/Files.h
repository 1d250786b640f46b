// The files of the book (pages, music, printer.dta, log.txt) opened so that no file can stop the
// program: the open never waits (a pipe, a device or a locked file is refused at once) and only a
// regular file is ever handed out. Anything else counts as missing for its caller.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

namespace platform {

enum class FileAccess {
    Read,            // an existing file, read only
    ReadWrite,       // an existing file, read and written
    CreateNew,       // a new file, read and written; fails when anything has that name
    AppendOrCreate,  // written at its end, made when missing
};

// One open regular file of the book, closed when the object goes. Read it through read() or
// through stream(), not both.
class BookFile {
  public:
    BookFile() = default;
    BookFile(BookFile&& other) noexcept;
    BookFile& operator=(BookFile&& other) noexcept;
    BookFile(const BookFile&) = delete;
    BookFile& operator=(const BookFile&) = delete;
    ~BookFile();

    bool is_open() const { return handle_ >= 0; }
    // The platform's handle of the open file (a POSIX descriptor here), for logging.
    int handle() const { return handle_; }
    // The file's size in bytes when it was opened.
    uint64_t size() const { return size_; }

    // Reads up to `count` bytes: the number read, 0 at the end of the file, -1 on failure.
    [[nodiscard]] long read(void* buffer, size_t count);
    // Writes all `count` bytes; false on failure.
    [[nodiscard]] bool write(const void* buffer, size_t count);
    // Makes what was written reach the disk; false on failure.
    [[nodiscard]] bool sync();
    // A C stream on the file, in the mode of its access; the BookFile still owns it and closes it.
    // Null when no stream can be made.
    std::FILE* stream();
    // Closes now; false when the close reported a failure (a write that did not reach the file).
    bool close();

  private:
    friend BookFile open_book_file(const char* path, FileAccess access);
    int handle_ = -1;
    std::FILE* stream_ = nullptr;
    FileAccess access_ = FileAccess::Read;
    uint64_t size_ = 0;
};

// Opens `path` as a regular file without waiting on it. The result is not open when the file is
// missing, cannot be opened, or is not a regular file (a folder, a pipe, a device); the last error
// says why (EISDIR for a folder, ENXIO for anything else that is not a regular file).
[[nodiscard]] BookFile open_book_file(const char* path, FileAccess access = FileAccess::Read);

// False, with the last error EACCES, when a file at `path` may not be written: one made read-only
// stays so, whoever runs the book. True when there is no such file.
[[nodiscard]] bool may_overwrite(const char* path);

// Puts the file `from` in the place of `to` in one step, replacing what is there. False on failure,
// with the last error set. The change is then pushed to the disk; should that fail, the new file
// is in place all the same and the move counts as made.
[[nodiscard]] bool move_into_place(const char* from, const char* to);

}  // namespace platform
