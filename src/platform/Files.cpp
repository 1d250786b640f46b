// Book files on POSIX: opened with O_NONBLOCK, so that a pipe without a writer or a device opens
// at once, checked with fstat to be regular files, and then switched back to blocking reads and
// writes, which on a regular file never wait for another program.
#include "platform/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <utility>

namespace platform {

namespace {

int OpenFlags(FileAccess access) {
    constexpr int kCommon = O_NONBLOCK | O_CLOEXEC | O_NOCTTY;
    switch (access) {
        case FileAccess::Read:
            return kCommon | O_RDONLY;
        case FileAccess::ReadWrite:
            return kCommon | O_RDWR;
        case FileAccess::CreateNew:
            return kCommon | O_RDWR | O_CREAT | O_EXCL;
        case FileAccess::AppendOrCreate:
            return kCommon | O_WRONLY | O_APPEND | O_CREAT;
    }
    return kCommon | O_RDONLY;
}

const char* StreamMode(FileAccess access) {
    switch (access) {
        case FileAccess::Read:
            return "rb";
        case FileAccess::ReadWrite:
        case FileAccess::CreateNew:
            return "r+b";
        case FileAccess::AppendOrCreate:
            return "ab";
    }
    return "rb";
}

// The folder part of a path with '/' separators, "." when it has none.
std::string FolderOf(const std::string& path) {
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// Closes `fd` without letting the close change errno, which tells the caller why it was refused.
void CloseKeepingError(int fd) {
    const int error = errno;
    ::close(fd);
    errno = error;
}

}  // namespace

long BookFile::read(void* buffer, size_t count) {
    for (;;) {
        const ssize_t result = ::read(handle_, buffer, count);
        if (result >= 0 || errno != EINTR) return static_cast<long>(result);
    }
}

bool BookFile::write(const void* buffer, size_t count) {
    const auto* bytes = static_cast<const uint8_t*>(buffer);
    while (count > 0) {
        const ssize_t written = ::write(handle_, bytes, count);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        bytes += written;
        count -= static_cast<size_t>(written);
    }
    return true;
}

bool BookFile::sync() {
    if (stream_ != nullptr && std::fflush(stream_) != 0) return false;
    return handle_ >= 0 && ::fsync(handle_) == 0;
}

std::FILE* BookFile::stream() {
    if (stream_ == nullptr && handle_ >= 0) stream_ = ::fdopen(handle_, StreamMode(access_));
    return stream_;
}

bool BookFile::close() {
    if (handle_ < 0) return true;
    // A stream owns the descriptor it was made on and closes it with its own buffer.
    const int result = stream_ != nullptr ? std::fclose(stream_) : ::close(handle_);
    stream_ = nullptr;
    handle_ = -1;
    return result == 0;
}

BookFile open_book_file(const char* path, FileAccess access) {
    BookFile file;
    // A file the book makes is its user's to write and anyone's to read, less what the umask takes.
    const int fd = ::open(path, OpenFlags(access), 0644);
    if (fd < 0) return file;
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        CloseKeepingError(fd);
        return file;
    }
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        errno = S_ISDIR(info.st_mode) ? EISDIR : ENXIO;
        return file;
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        CloseKeepingError(fd);
        return file;
    }
    file.handle_ = fd;
    file.access_ = access;
    file.size_ = static_cast<uint64_t>(info.st_size);
    return file;
}

bool may_overwrite(const char* path) {
    struct stat info {};
    if (::stat(path, &info) != 0) return true;
    // The superuser, whom no mode refuses, is held to the write bits all the same.
    const bool writable =
        ::geteuid() == 0 ? (info.st_mode & 0222) != 0 : ::faccessat(AT_FDCWD, path, W_OK, AT_EACCESS) == 0;
    if (!writable) errno = EACCES;
    return writable;
}

bool move_into_place(const char* from, const char* to) {
    if (::rename(from, to) != 0) return false;
    // Without this the rename itself might not survive a crash.
    const int error = errno;
    const int folder = ::open(FolderOf(to).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    errno = error;
    return true;
}

}  // namespace platform
