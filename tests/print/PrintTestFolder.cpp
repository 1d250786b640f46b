/*
 * Moves the process into an empty folder with logging on before a test, and undoes both
 * afterwards.
 */
#include "PrintTestFolder.h"

#include <unistd.h>

#include <fstream>

#include "common/Log.h"

namespace print_test {

void FolderTest::SetUp() {
    // The process id keeps test programs running side by side apart.
    dir_ = std::filesystem::temp_directory_path() /
           ("tallyhue-print-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    old_ = std::filesystem::current_path();
    std::filesystem::current_path(dir_);
    LogEnabled = 1;
}

void FolderTest::TearDown() {
    LogEnabled = 0;
    // Go back first, so the folder being deleted is no longer the current directory.
    std::filesystem::current_path(old_);
    std::filesystem::remove_all(dir_);
}

std::vector<std::string> FolderTest::LogMessages() const {
    std::ifstream in(dir_ / "log.txt");
    std::vector<std::string> messages;
    for (std::string line; std::getline(in, line);) {
        // The separator is three characters long; a line without it is kept whole.
        const size_t separator = line.find(":  ");
        messages.push_back(separator == std::string::npos ? line : line.substr(separator + 3));
    }
    return messages;
}

}  // namespace print_test
