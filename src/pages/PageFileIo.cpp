// File reading and safe replacement on a POSIX file system.
#include "pages/PageFileIo.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>

namespace {

// An open file descriptor, closed when the handle goes.
class FileHandle {
  public:
    explicit FileHandle(int fd) : fd_(fd) {}
    FileHandle(FileHandle&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    ~FileHandle() { Close(); }

    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    // Closes now and tells whether the close succeeded.
    bool Close() {
        if (fd_ < 0) return true;
        int result = ::close(fd_);
        fd_ = -1;
        return result == 0;
    }

  private:
    int fd_;
};

// The folder part of a path with '/' separators, "." when it has none.
std::string FolderOf(const std::string& path) {
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

bool WriteAll(int fd, std::span<const uint8_t> data) {
    while (!data.empty()) {
        ssize_t written = ::write(fd, data.data(), data.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (written == 0) return false;
        data = data.subspan(static_cast<size_t>(written));
    }
    return true;
}

// Whether a file of this mode may be written by us. A file made read-only is kept as it is, as
// writing into it would be refused; the superuser, whom no mode refuses, is held to its write
// bits all the same, so that a read-only page stays read-only whoever runs the book.
bool MayWrite(const char* path, const struct stat& info) {
    if (::geteuid() == 0) return (info.st_mode & 0222) != 0;
    return ::faccessat(AT_FDCWD, path, W_OK, AT_EACCESS) == 0;
}

// Creates the one temporary file of `path`, beside it. A temporary left by a save that was cut
// off (the program killed) is removed first, so that such leftovers never pile up; O_EXCL keeps
// the new one from being anything that existed before, and the mode lets the umask decide as for
// any new file.
FileHandle CreateTemporaryBeside(const std::string& path, std::string& name) {
    struct stat old {};
    if (::stat(path.c_str(), &old) == 0 && !MayWrite(path.c_str(), old)) {
        errno = EACCES;
        return FileHandle(-1);
    }
    name = path + ".tmp";
    if (::unlink(name.c_str()) != 0 && errno != ENOENT) return FileHandle(-1);
    return FileHandle(::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644));
}

bool SyncFolder(const std::string& folder) {
    FileHandle dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return dir.valid() && ::fsync(dir.get()) == 0 && dir.Close();
}

}  // namespace

bool ReadWholeFile(platform::BookFile& file, std::vector<uint8_t>& bytes, size_t limit) {
    bytes.clear();
    if (file.size() > limit) {
        errno = EFBIG;
        return false;
    }
    // The size is only what the file held when it was opened: it may still grow, never past `limit`.
    bytes.resize(static_cast<size_t>(file.size()) + 1);
    size_t filled = 0;
    for (;;) {
        if (filled == bytes.size()) {
            if (bytes.size() > limit) {
                errno = EFBIG;
                return false;
            }
            bytes.resize(std::min(limit + 1, bytes.size() * 2));
        }
        const long count = file.read(bytes.data() + filled, bytes.size() - filled);
        if (count < 0) return false;
        if (count == 0) break;
        filled += static_cast<size_t>(count);
    }
    bytes.resize(filled);
    return true;
}

bool ReplaceFile(const char* path, std::initializer_list<std::span<const uint8_t>> parts) {
    // The steps on the way (a temporary that was not there to remove, a folder that would not
    // sync) leave no error behind a save that was made.
    const int errorBefore = errno;
    const std::string target(path);
    std::string temporary;
    FileHandle file = CreateTemporaryBeside(target, temporary);
    if (!file.valid()) return false;

    bool written = true;
    for (std::span<const uint8_t> part : parts) written = written && WriteAll(file.get(), part);
    written = written && ::fsync(file.get()) == 0;
    written = file.Close() && written;
    if (!written || ::rename(temporary.c_str(), path) != 0) {
        int error = errno;
        ::unlink(temporary.c_str());
        errno = error;
        return false;
    }
    // Without this the rename itself might not survive a crash. The new page is in place all the
    // same, and the old one is gone: the save has been made.
    SyncFolder(FolderOf(target));
    errno = errorBefore;
    return true;
}
