// Resources built into the binary, found by type and name or integer id.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

namespace platform {

// "BITMAP", "WAVE", "CURSOR", "ICON". Empty when there is no such resource.
std::span<const std::byte> find_resource(std::string_view type, std::string_view name);
std::span<const std::byte> find_resource(std::string_view type, int id);

}  // namespace platform
