// A real SDL window system (offscreen driver) with one recording main window for each test.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/Input.h"
#include "platform/Window.h"

namespace testing_platform {

struct Received {
    platform::Window* window;
    uint32_t message;
    uintptr_t wparam;
    intptr_t lparam;
};

// What the main window's procedure saw, and a hook a test can set to answer messages itself.
struct Recorder {
    std::vector<Received> messages;
    std::vector<platform::DrawItem> draw_items;
    std::function<intptr_t(platform::Window*, uint32_t, uintptr_t, intptr_t, bool& handled)> hook;
    std::function<void(platform::Canvas&)> paint;  // what the main window draws when it paints

    int count(uint32_t message) const {
        int n = 0;
        for (const Received& r : messages) n += r.message == message ? 1 : 0;
        return n;
    }
};

Recorder& recorder();
intptr_t recording_proc(platform::Window* window, uint32_t message, uintptr_t wparam, intptr_t lparam);

class WindowTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite();
    void SetUp() override;
    void TearDown() override;

    // Dispatches every waiting message (paints and due timers included).
    void drain();
    // Pumps the injected input into the queue.
    void pump() { platform::pump_events(); }
    // The next queued message for any window in the range, removed; fails the test when none.
    platform::Message take(uint32_t first, uint32_t last);

    platform::Window* main_ = nullptr;
};

}  // namespace testing_platform
