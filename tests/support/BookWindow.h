// A fixture with the program's one main window on the real window system, working in a fresh copy
// of the delivered book, for tests that drive the window procedure as the message loop would.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/StartUp.h"
#include "common/AppState.h"
#include "platform/Messages.h"
#include "platform/Window.h"
#include "screen/ScreenLayout.h"

class BookWindowTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        namespace fs = std::filesystem;
        folder() = fs::temp_directory_path() / ("tallyhue-book-window-" + std::to_string(::getpid()));
        fs::remove_all(folder());
        fs::copy(fs::path(std::getenv("TALLYHUE_SOURCE_DIR")) / "book", folder(),
                 fs::copy_options::recursive);
        fs::current_path(folder());
        std::string error;
        ASSERT_TRUE(platform::initialize(&error)) << error;
        RegisterMainWindowClass();
        ASSERT_NE(CreateMainWindow(), nullptr);
    }
    static void TearDownTestSuite() {
        platform::shutdown();
        std::filesystem::current_path(std::filesystem::temp_directory_path());
        std::filesystem::remove_all(folder());
    }

    // Runs the queue until it is empty, as the message loop would.
    static void Drain() {
        platform::Message message;
        while (platform::peek_message(message, nullptr, 0, 0, true)) {
            platform::translate_message(message);
            platform::dispatch_message(message);
        }
    }
    // Paints until the screen state stops moving: the intro, then (after OK) the first page.
    static void PaintUntilSettled() {
        for (int i = 0; i < 5; ++i) {
            platform::send_message(MainWindow, platform::WM_PAINT, 0, 0);
            Drain();
        }
    }
    static void ToPageScreen() {
        if (ScreenState == SCREEN_PAGE) return;
        PaintUntilSettled();
        platform::send_message(MainWindow, platform::WM_COMMAND, ID_INTRO_OK, 0);
        PaintUntilSettled();
        ASSERT_EQ(ScreenState, SCREEN_PAGE);
    }

  private:
    static std::filesystem::path& folder() {
        static std::filesystem::path path;
        return path;
    }
};
