// Finds the resources embedded into the binary by type and name; an integer id is its digits.
#include "platform/Resources.h"

#include <string>
#include <unordered_map>

#include "resources/ResourceTable.h"

namespace platform {

namespace {

// The slash keeps the two parts apart: "AB" with "C" and "A" with "BC" would otherwise share a
// key.
std::string key_of(std::string_view type, std::string_view name) {
    std::string key(type);
    key += '/';
    key += name;
    return key;
}

const std::unordered_map<std::string, std::span<const std::byte>>& index() {
    // Built by the first lookup, once even if threads race; later calls only read it.
    static const auto table = [] {
        std::unordered_map<std::string, std::span<const std::byte>> built;
        for (const resources::Entry& entry : resources::all_entries()) {
            // The span points at the entry's own bytes, uncopied; of two entries with one key the
            // first stays.
            built.emplace(
                key_of(entry.type, entry.name),
                std::span<const std::byte>(reinterpret_cast<const std::byte*>(entry.data), entry.size));
        }
        return built;
    }();
    return table;
}

}  // namespace

std::span<const std::byte> find_resource(std::string_view type, std::string_view name) {
    auto found = index().find(key_of(type, name));
    // An entry of size 0 also gives an empty span, just like a missing one.
    return found == index().end() ? std::span<const std::byte>() : found->second;
}

std::span<const std::byte> find_resource(std::string_view type, int id) {
    // No padding: 7 finds "7", never "007".
    return find_resource(type, std::to_string(id));
}

}  // namespace platform
