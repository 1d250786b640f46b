// Book files on Windows: opened with CreateFileW, which never waits on a regular file, sharing
// reading, writing and deleting with other programs; anything that is not a file on a disk (a
// folder, a pipe, a device) is refused. The handle becomes a C runtime descriptor for reading,
// writing and streams.
#include "platform/Files.h"

#include <fcntl.h>
#include <io.h>

#include <cerrno>

#include "platform/win32/Backend.h"

namespace platform {

namespace {

// Reads and writes go in pieces the runtime's int counts can hold.
constexpr size_t kLargestPiece = 0x40000000u;

int errno_of(DWORD error) {
    switch (error) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
        case ERROR_INVALID_NAME:
            return ENOENT;
        case ERROR_FILE_EXISTS:
        case ERROR_ALREADY_EXISTS:
            return EEXIST;
        case ERROR_ACCESS_DENIED:
        case ERROR_WRITE_PROTECT:
            return EACCES;
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION:
            return EBUSY;
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL:
            return ENOSPC;
        default:
            return EIO;
    }
}

struct OpenMode {
    DWORD access;
    DWORD disposition;
    int descriptor_flags;
    const char* stream_mode;
};

OpenMode mode_of(FileAccess access) {
    switch (access) {
        case FileAccess::Read:
            return {GENERIC_READ, OPEN_EXISTING, _O_RDONLY | _O_BINARY, "rb"};
        case FileAccess::ReadWrite:
            return {GENERIC_READ | GENERIC_WRITE, OPEN_EXISTING, _O_RDWR | _O_BINARY, "r+b"};
        case FileAccess::CreateNew:
            return {GENERIC_READ | GENERIC_WRITE, CREATE_NEW, _O_RDWR | _O_BINARY, "r+b"};
        case FileAccess::AppendOrCreate:
            return {FILE_APPEND_DATA, OPEN_ALWAYS, _O_WRONLY | _O_APPEND | _O_BINARY, "ab"};
    }
    return {GENERIC_READ, OPEN_EXISTING, _O_RDONLY | _O_BINARY, "rb"};
}

}  // namespace

long BookFile::read(void* buffer, size_t count) {
    return long(_read(handle_, buffer, unsigned(std::min(count, kLargestPiece))));
}

bool BookFile::write(const void* buffer, size_t count) {
    const auto* bytes = static_cast<const uint8_t*>(buffer);
    while (count > 0) {
        const int written = _write(handle_, bytes, unsigned(std::min(count, kLargestPiece)));
        if (written <= 0) return false;
        bytes += written;
        count -= size_t(written);
    }
    return true;
}

bool BookFile::sync() {
    if (stream_ != nullptr && std::fflush(stream_) != 0) return false;
    return handle_ >= 0 && _commit(handle_) == 0;
}

std::FILE* BookFile::stream() {
    if (stream_ == nullptr && handle_ >= 0) stream_ = _fdopen(handle_, mode_of(access_).stream_mode);
    return stream_;
}

bool BookFile::close() {
    if (handle_ < 0) return true;
    // A stream owns the descriptor it was made on and closes it with its own buffer.
    const int result = stream_ != nullptr ? std::fclose(stream_) : _close(handle_);
    stream_ = nullptr;
    handle_ = -1;
    return result == 0;
}

BookFile open_book_file(const char* path, FileAccess access) {
    BookFile file;
    const std::wstring name = win32::widen(path);
    const DWORD attributes = GetFileAttributesW(name.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        errno = EISDIR;
        return file;
    }
    const OpenMode mode = mode_of(access);
    HANDLE handle =
        CreateFileW(name.c_str(), mode.access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, mode.disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        errno = errno_of(GetLastError());
        return file;
    }
    LARGE_INTEGER size{};
    if (GetFileType(handle) != FILE_TYPE_DISK || !GetFileSizeEx(handle, &size)) {
        CloseHandle(handle);
        errno = ENXIO;
        return file;
    }
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), mode.descriptor_flags);
    if (fd < 0) {
        CloseHandle(handle);
        errno = EMFILE;
        return file;
    }
    file.handle_ = fd;
    file.access_ = access;
    file.size_ = uint64_t(size.QuadPart);
    return file;
}

bool may_overwrite(const char* path) {
    const DWORD attributes = GetFileAttributesW(win32::widen(path).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_READONLY) == 0) return true;
    errno = EACCES;
    return false;
}

bool move_into_place(const char* from, const char* to) {
    const std::wstring source = win32::widen(from), target = win32::widen(to);
    // Write-through returns once the move has reached the disk.
    if (MoveFileExW(source.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return true;
    errno = errno_of(GetLastError());
    return false;
}

}  // namespace platform
