// The main of every GoogleTest binary: tests run headless on SDL's offscreen video and silent audio
// drivers, and find the repository, unless the environment says otherwise. Set here rather than
// through ctest, so that a test binary run by hand behaves the same.
//
// The tests run in a child process. The program's own signal handling turns SIGTERM into a
// request that only its message loop reads, so a test that hangs outside that loop would outlive
// a SIGTERM from ctest or from a person; the parent ends the child for good instead.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>

namespace {

volatile sig_atomic_t g_child = 0;

void end_child(int signal) {
    if (g_child > 0) kill(g_child, SIGKILL);
    _exit(128 + signal);
}

// Waits for the child, passing its exit status on; SIGTERM, SIGINT and SIGHUP end it at once.
int supervise(pid_t child) {
    g_child = child;
    struct sigaction action = {};
    action.sa_handler = end_child;
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) sigaction(signal, &action, nullptr);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return WEXITSTATUS(status);
}

}  // namespace

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("TALLYHUE_SOURCE_DIR", TALLYHUE_SOURCE_DIR_FOR_TESTS, 0);
    pid_t child = fork();
    if (child > 0) return supervise(child);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
