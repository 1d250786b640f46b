// The real window system on SDL's offscreen driver with one main window whose procedure routes to
// the screen code as the program's does, and helpers to read back what reached the screen.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/Drawing.h"
#include "platform/PackedSurface.h"
#include "platform/Window.h"

namespace screen_test {

struct DrawRecord {
    int id;
    uint32_t state;
};

// Every WM_DRAWITEM the main window received, in order.
std::vector<DrawRecord>& DrawLog();

// The one main window of the test program, made on first use.
platform::Window* MainWindowForTests();

// Dispatches whatever waits (input injected included) until nothing is left.
void PumpMessages();

// Whether w x h pixels of the screen at `at` equal those of `image` from (sx, sy).
::testing::AssertionResult ScreenShows(platform::Rect at, const platform::Surface& image, int sx, int sy);
::testing::AssertionResult ScreenShows(platform::Rect at, const platform::PackedSurface& image, int sx,
                                       int sy);
::testing::AssertionResult SurfaceShows(const platform::Surface& surface, platform::Rect at,
                                        const platform::Surface& image, int sx, int sy);

// Where the tests write their screenshots: the folder the tests started in.
std::string ShotPath(const char* name);

// Destroys every control of the main screen and forgets the kept images and the selection made.
void RemoveMainControls();

}  // namespace screen_test
