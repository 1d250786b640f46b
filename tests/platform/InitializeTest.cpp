// The window system of SDL: a video driver that cannot start fails the start with its reason.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "platform/Window.h"

namespace testing_platform {
namespace {

using namespace platform;

TEST(InitializeTest, FailsWithTheReasonWhenThereIsNoDisplay) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        shutdown();
        setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
        std::string error;
        bool started = initialize(&error);
        _exit(!started && !error.empty() ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

}  // namespace
}  // namespace testing_platform
