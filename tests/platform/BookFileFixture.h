// A fresh folder of book files for each test.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/Files.h"
#include "support/UniqueFolder.h"

namespace testing_platform {

// Gives each test an empty folder of its own and deletes it with everything in it afterwards, so
// tests can reuse names such as "page" without meeting each other's files. The helpers turn a bare
// name into a path in that folder and move content as raw bytes.
class BookFileTest : public ::testing::Test {
  protected:
    void SetUp() override { folder_ = MakeUniqueFolder("tallyhue-files-"); }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    std::string Path(const char* name) const { return (folder_ / name).string(); }
    std::string Write(const char* name, const std::string& content) const {
        // The unnamed stream dies at the end of this statement, which flushes and closes the file
        // before its path is handed out.
        std::ofstream(Path(name), std::ios::binary) << content;
        return Path(name);
    }
    static std::string ReadBack(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    std::filesystem::path folder_;
};

struct Refused {
    const char* name;
    platform::FileAccess access;
    int error;
};

}  // namespace testing_platform
