// Each printing test runs in a fresh folder of its own: printer.dta and log.txt land in the
// current directory.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace print_test {

class FolderTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;
    // The log's lines without their time stamps.
    std::vector<std::string> LogMessages() const;

    std::filesystem::path dir_, old_;
};

}  // namespace print_test
