/*
 * Runs one recording main window per test: the window system and the window class are set up once
 * for the suite, while SetUp makes a fresh window and TearDown destroys it. Messages reach
 * recording_proc through the queue or by direct calls, and it stores them in the single Recorder
 * that tests read through recorder(). SetUp empties that record last, so a test sees only what it
 * caused itself.
 */
#include "WindowFixture.h"

namespace testing_platform {

using namespace platform;

Recorder& recorder() {
    static Recorder r;
    return r;
}

intptr_t recording_proc(Window* window, uint32_t message, uintptr_t wparam, intptr_t lparam) {
    Recorder& r = recorder();
    // Recorded before the hook runs, so a message that a hook answers still counts.
    r.messages.push_back({window, message, wparam, lparam});
    // Copied here because lparam points at the sender's item; the canvas pointer inside the copy
    // is not for use later.
    if (message == WM_DRAWITEM) r.draw_items.push_back(*reinterpret_cast<const DrawItem*>(lparam));
    if (r.hook) {
        bool handled = false;
        intptr_t result = r.hook(window, message, wparam, lparam, handled);
        if (handled) return result;
    }
    if (message == WM_PAINT && r.paint) {
        Canvas canvas = begin_paint(window);
        r.paint(canvas);
        end_paint(window, canvas);
        return 0;
    }
    if (message == WM_DRAWITEM) {
        const auto& item = *reinterpret_cast<const DrawItem*>(lparam);
        fill_rect(*item.canvas, item.rect,
                  (item.item_state & ODS_SELECTED) ? rgb(200, 0, 0) : rgb(0, 0, 200));
        return 1;
    }
    return default_window_proc(window, message, wparam, lparam);
}

void WindowTest::SetUpTestSuite() {
    std::string error;
    ASSERT_TRUE(initialize(&error)) << error;
    register_class({"TEST_MAIN", recording_proc, ""});
}

void WindowTest::SetUp() {
    recorder() = Recorder{};
    main_ = create_window("TEST_MAIN", "Test", WS_POPUP, {0, 0, 1024, 768}, nullptr, 0);
    ASSERT_NE(main_, nullptr);
    show_window(main_, true);
    set_focus(main_);
    pump();
    drain();
    recorder().messages.clear();
    recorder().draw_items.clear();
}

void WindowTest::TearDown() {
    // The hook may refer to locals of the test body, which are gone by now, and destroying the
    // window can still send messages.
    recorder().hook = nullptr;
    destroy_window(main_);
    drain();
}

void WindowTest::drain() {
    Message message;
    // The limit ends the loop even if handlers keep causing new messages. A WM_QUIT is removed and
    // dropped, so it cannot end a later message loop.
    for (int guard = 0; guard < 10000 && peek_message(message, nullptr, 0, 0, true); ++guard) {
        if (message.message == WM_QUIT) continue;
        translate_message(message);
        dispatch_message(message);
    }
}

Message WindowTest::take(uint32_t first, uint32_t last) {
    Message message;
    // A failed expectation does not stop the function, so the caller still gets a Message back.
    EXPECT_TRUE(peek_message(message, nullptr, first, last, true))
        << "no message in " << first << "-" << last;
    return message;
}

}  // namespace testing_platform
