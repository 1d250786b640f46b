// The C library's allocator keeps what is freed for the next allocation, and each thread that
// allocated has a heap of its own, so the temporary memory of decoding and loading stays resident
// after it is done unless it is asked for back; so do the pages of the pictures and sounds read
// out of the binary. Where the system has no such request this does nothing.
#include "platform/FreeMemory.h"

// Any header of the C library says whether it is glibc.
#include <cstdlib>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <utility>

#include "resources/ResourceTable.h"
#endif

namespace platform {

namespace {

// The whole pages that lie inside the embedded resources: read-only data of the program's file,
// which Linux reads in again when a dropped page is touched.
void release_resource_pages() {
#if defined(__linux__)
    static const auto [first, last] = [] {
        uintptr_t low = UINTPTR_MAX, high = 0;
        for (const resources::Entry& entry : resources::all_entries()) {
            if (entry.data == nullptr) continue;
            low = std::min(low, reinterpret_cast<uintptr_t>(entry.data));
            high = std::max(high, reinterpret_cast<uintptr_t>(entry.data) + entry.size);
        }
        const uintptr_t page = uintptr_t(::sysconf(_SC_PAGESIZE));
        return std::pair{(low + page - 1) / page * page, high / page * page};
    }();
    if (first < last) ::madvise(reinterpret_cast<void*>(first), last - first, MADV_DONTNEED);
#endif
}

}  // namespace

void release_unused_memory() {
#if defined(__GLIBC__)
    ::malloc_trim(0);
#endif
    release_resource_pages();
}

}  // namespace platform
