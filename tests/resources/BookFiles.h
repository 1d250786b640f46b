// Reading the delivered files of the book and the resources from the source tree, for the tests.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace book_files {

// A non-empty environment variable wins; unset or empty, the root fixed at build time is used.
inline std::string SourcePath(const std::string& relative) {
    const char* root = std::getenv("TALLYHUE_SOURCE_DIR");
    return std::string(root && *root ? root : TALLYHUE_SOURCE_ROOT) + "/" + relative;
}

// A file that cannot be opened gives an empty vector, so callers check the size before indexing.
inline std::vector<uint8_t> ReadFile(const std::string& relative) {
    std::ifstream in(SourcePath(relative), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// These readers check no bounds: the caller makes sure that all two or four bytes exist. Bytes 07
// 01 read as 0x0107 here and as 0x0701 in Be16.
inline uint32_t Le16(const std::vector<uint8_t>& b, size_t at) { return b[at] | (b[at + 1] << 8); }
inline uint32_t Le32(const std::vector<uint8_t>& b, size_t at) {
    return Le16(b, at) | (Le16(b, at + 2) << 16);
}
inline uint32_t Be16(const std::vector<uint8_t>& b, size_t at) { return (b[at] << 8) | b[at + 1]; }
inline uint32_t Be32(const std::vector<uint8_t>& b, size_t at) {
    return (Be16(b, at) << 16) | Be16(b, at + 2);
}

}  // namespace book_files
