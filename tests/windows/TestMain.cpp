// The main of every GoogleTest binary of the Windows build: the tests find the repository unless
// the environment names it (under Wine the repository's own path reaches it through drive Z:).
#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
    if (std::getenv("TALLYHUE_SOURCE_DIR") == nullptr)
        _putenv_s("TALLYHUE_SOURCE_DIR", TALLYHUE_SOURCE_DIR_FOR_TESTS);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
