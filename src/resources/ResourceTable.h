// The resources embedded into the binary: pictures, sounds, the cursor and the icon.
#pragma once

#include <cstddef>
#include <vector>

namespace resources {

struct Entry {
    const char* type;  // "BITMAP", "WAVE", "CURSOR" or "ICON"
    const char* name;  // the resource name; digits for an integer id ("91")
    const unsigned char* data;
    std::size_t size;
};

// Every embedded resource, in a fixed order. Built once by the caller that indexes them.
std::vector<Entry> all_entries();

}  // namespace resources
