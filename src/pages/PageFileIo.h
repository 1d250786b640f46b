// Reading a book file whole and replacing a file so that it is never left half-written.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <vector>

#include "platform/Files.h"

// Reads the whole file. False when a read fails or the file holds more than `limit` bytes; a
// file whose size says so is refused before anything is read or allocated.
[[nodiscard]] bool ReadWholeFile(platform::BookFile& file, std::vector<uint8_t>& bytes, size_t limit);

// Writes the parts, in order, to a new file beside `path` and puts it in place of `path` only
// once all of it has reached the disk. On any failure `path` keeps its old content, the new
// file is removed and the result is false.
[[nodiscard]] bool ReplaceFile(const char* path, std::initializer_list<std::span<const uint8_t>> parts);
