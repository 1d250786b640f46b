// The main of every GoogleTest binary: tests run headless on SDL's offscreen video and silent audio
// drivers, and find the repository, unless the environment says otherwise. Set here rather than
// through ctest, so that a test binary run by hand behaves the same.
#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("TALLYHUE_SOURCE_DIR", TALLYHUE_SOURCE_DIR_FOR_TESTS, 0);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
