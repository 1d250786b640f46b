// Letting go of unused memory changes nothing the program holds: the embedded resources read the
// same bytes afterwards, and memory in use keeps its content.
#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "platform/FreeMemory.h"
#include "resources/ResourceTable.h"

namespace {

TEST(FreeMemory, ResourcesAndMemoryInUseKeepTheirContent) {
    std::vector<std::vector<unsigned char>> before;
    for (const resources::Entry& entry : resources::all_entries())
        before.emplace_back(entry.data, entry.data + entry.size);
    // Freed memory between blocks still in use, of the sizes pictures take.
    std::vector<std::unique_ptr<std::vector<int>>> blocks;
    for (int i = 0; i < 64; ++i) {
        blocks.push_back(std::make_unique<std::vector<int>>(size_t(40000 + i)));
        std::iota(blocks.back()->begin(), blocks.back()->end(), i);
    }
    for (size_t i = 0; i < blocks.size(); i += 2) blocks[i].reset();

    platform::release_unused_memory();

    size_t index = 0;
    for (const resources::Entry& entry : resources::all_entries()) {
        EXPECT_EQ(std::vector<unsigned char>(entry.data, entry.data + entry.size), before[index])
            << entry.type << "/" << entry.name;
        ++index;
    }
    for (size_t i = 1; i < blocks.size(); i += 2) {
        std::vector<int> expected(size_t(40000 + i));
        std::iota(expected.begin(), expected.end(), int(i));
        EXPECT_EQ(*blocks[i], expected) << i;
    }
}

}  // namespace
