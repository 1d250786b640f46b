// A new folder of a test under the temporary one: test programs running side by side, and folders
// left by one that was killed, never share it.
#pragma once

#include <filesystem>
#include <random>
#include <string>

inline std::filesystem::path MakeUniqueFolder(const std::string& prefix) {
    std::random_device random;
    for (;;) {
        const std::filesystem::path folder =
            std::filesystem::temp_directory_path() / (prefix + std::to_string(random()));
        if (std::filesystem::create_directory(folder)) return folder;
    }
}
