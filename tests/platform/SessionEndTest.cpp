// The end of the session, told apart from a close request: each signal ends the program with exit
// code 0 after the main window's procedure has had WM_ENDSESSION, wherever the program waits;
// a close request from the desktop stays a WM_CLOSE. Each case runs in a child process of its own.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <ostream>
#include <string>

#include "platform/Input.h"
#include "platform/MessageBox.h"
#include "platform/Window.h"

namespace {

using namespace platform;

int Report = -1;  // the pipe end on which the child's main window tells what reached it

intptr_t ReportingProc(Window* window, uint32_t message, uintptr_t wparam, intptr_t lparam) {
    if (message == WM_ENDSESSION || message == WM_CLOSE) {
        const char seen = message == WM_ENDSESSION ? 'E' : 'C';
        if (write(Report, &seen, 1) != 1) _exit(4);
        if (message == WM_CLOSE) post_quit_message(0);
        return 0;
    }
    return default_window_proc(window, message, wparam, lparam);
}

enum class Waiting { InTheLoop, InAMessageBox };

struct EndCase {
    const char* name;
    int signal;  // 0: the desktop asks to close instead
    Waiting where;
    int exitCode;  // 5: the message loop ended, as after a close
    const char* reached;
};
void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }

class SessionEndTest : public ::testing::TestWithParam<EndCase> {};

TEST_P(SessionEndTest, SignalsEndTheSessionAndACloseRequestStaysOne) {
    const EndCase& c = GetParam();
    int channel[2];
    ASSERT_EQ(pipe(channel), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(channel[0]);
        Report = channel[1];
        shutdown();
        std::string error;
        if (!initialize(&error)) _exit(2);
        register_class({"SessionEnd", ReportingProc, ""});
        Window* main = create_window("SessionEnd", "", WS_POPUP, {0, 0, 1024, 768}, nullptr, 0);
        show_window(main, true);
        if (c.signal != 0) {
            kill(getpid(), c.signal);
        } else {
            inject_close_request();
        }
        if (c.where == Waiting::InAMessageBox) message_box(main, "waiting", "box", MB_OK);
        Message m;
        while (get_message(m)) dispatch_message(m);
        _exit(5);
    }
    close(channel[1]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    std::string reached;
    char seen;
    while (read(channel[0], &seen, 1) == 1) reached += seen;
    close(channel[0]);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WEXITSTATUS(status), c.exitCode);
    EXPECT_EQ(reached, c.reached);
}

INSTANTIATE_TEST_SUITE_P(
    Ends, SessionEndTest,
    ::testing::Values(EndCase{"TermInTheLoop", SIGTERM, Waiting::InTheLoop, 0, "E"},
                      EndCase{"HangUpInTheLoop", SIGHUP, Waiting::InTheLoop, 0, "E"},
                      EndCase{"InterruptInTheLoop", SIGINT, Waiting::InTheLoop, 0, "E"},
                      EndCase{"TermInAMessageBox", SIGTERM, Waiting::InAMessageBox, 0, "E"},
                      EndCase{"CloseRequestIsNoSessionEnd", 0, Waiting::InTheLoop, 5, "C"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
