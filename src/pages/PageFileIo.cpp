// File reading and safe replacement: a new file beside the old one, moved into its place once whole.
#include "pages/PageFileIo.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <string>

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
    // The steps on the way (a temporary that was not there to remove) leave no error behind a
    // save that was made.
    const int errorBefore = errno;
    // A file made read-only is kept as it is, as writing into it would be refused.
    if (!platform::may_overwrite(path)) return false;
    // The one temporary of `path`: a temporary left by a save that was cut off (the program killed)
    // is removed first, so that such leftovers never pile up; creating it new keeps it from being
    // anything that existed before.
    const std::string temporary = std::string(path) + ".tmp";
    if (std::remove(temporary.c_str()) != 0 && errno != ENOENT) return false;
    platform::BookFile file = platform::open_book_file(temporary.c_str(), platform::FileAccess::CreateNew);
    if (!file.is_open()) return false;

    bool written = true;
    for (std::span<const uint8_t> part : parts) written = written && file.write(part.data(), part.size());
    written = written && file.sync();
    written = file.close() && written;
    if (!written || !platform::move_into_place(temporary.c_str(), path)) {
        int error = errno;
        std::remove(temporary.c_str());
        errno = error;
        return false;
    }
    errno = errorBefore;
    return true;
}
