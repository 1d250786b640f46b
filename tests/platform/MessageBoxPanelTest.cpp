// The message box that the SDL backend draws itself: a click on its Cancel button, the owner
// covered and repainted, screenshots. (Windows shows the system's own box.)
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "WindowFixture.h"
#include "platform/MessageBox.h"

namespace testing_platform {
namespace {

using namespace platform;

class MessageBoxPanelTest : public WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        // A colourful page under the box, so that the screenshot shows the panel standing above it.
        recorder().paint = [](Canvas& canvas) {
            for (int y = 0; y < 768; y += 8) {
                fill_rect(canvas, {0, y, 1024, 8},
                          rgb(uint8_t(120 + y / 8), uint8_t(180 - y / 6), uint8_t(200)));
            }
        };
        invalidate(main_);
        drain();
    }
    void TearDown() override {
        set_message_box_observer(nullptr);
        WindowTest::TearDown();
    }
};

TEST_F(MessageBoxPanelTest, ClickOnCancelAnswersCancelTheOwnerGetsNoClickAndRepaintsAfterwards) {
    static bool clicked_behind;
    static bool answered;
    clicked_behind = false;
    answered = false;
    set_timer(main_, 3, 10);
    recorder().hook = [](Window*, uint32_t message, uintptr_t, intptr_t, bool& handled) -> intptr_t {
        if (message == WM_LBUTTONDOWN) clicked_behind = true;
        if (message != WM_TIMER || answered) return 0;
        handled = answered = true;
        inject_mouse_button(5, 5, true);  // on the owner, beside the box
        inject_mouse_button(5, 5, false);
        // The Cancel button is the light grey one on the box's bottom row; OK is the blue one.
        const Surface& screen = screen_surface();
        for (int y = 384; y < 768; ++y) {
            for (int x = 200; x < 800; ++x) {
                if (screen.pixel(x, y) == rgb(232, 235, 242) &&
                    screen.pixel(x + 20, y) == rgb(232, 235, 242)) {
                    inject_mouse_button(x + 20, y + 10, true);
                    inject_mouse_button(x + 20, y + 10, false);
                    return 0;
                }
            }
        }
        ADD_FAILURE() << "no Cancel button on screen";
        inject_key(VK_ESCAPE, true);
        return 0;
    };
    EXPECT_EQ(message_box(main_, "Print the page?", "Coloring Book", MB_OKCANCEL), IDCANCEL);
    kill_timer(main_, 3);
    EXPECT_FALSE(clicked_behind);
    Message m;
    EXPECT_TRUE(peek_message(m, main_, WM_PAINT, WM_PAINT, false));
}

TEST_F(MessageBoxPanelTest, ScreenshotsOfWarningAndErrorBoxes) {
    struct Case {
        const char* file;
        const char* text;
        const char* caption;
        unsigned style;
    };
    const Case cases[] = {
        {"message_box_warning.png",
         "The file ./Save1001/p0007b.tl1 is missing. The page cannot be shown, but you can go on coloring "
         "the "
         "other pages of the book.",
         "Coloring Book", MB_OK | MB_ICONWARNING},
        {"message_box_error.png",
         "at line 112 in file Drawbrdr: \"DeleteObject ( HBMSave )\": OK to continue.", "ASSERTION FAILURE",
         MB_TASKMODAL | MB_ICONERROR | MB_OKCANCEL},
    };
    const char* dir = std::getenv("TALLYHUE_SHOT_DIR");
    static std::string path;
    static bool saved;
    for (const Case& c : cases) {
        // Other test runs may share the temporary folder: the default name carries the process id.
        path = (dir != nullptr
                    ? std::filesystem::path(dir) / c.file
                    : std::filesystem::temp_directory_path() / (std::to_string(getpid()) + "-" + c.file))
                   .string();
        saved = false;
        set_timer(main_, 4, 10);
        recorder().hook = [](Window*, uint32_t message, uintptr_t, intptr_t, bool& handled) -> intptr_t {
            if (message != WM_TIMER || saved) return 0;
            handled = true;
            saved = save_png(screen_surface(), path.c_str());
            inject_key(VK_RETURN, true);
            return 0;
        };
        EXPECT_EQ(message_box(c.style & MB_TASKMODAL ? nullptr : main_, c.text, c.caption, c.style), IDOK);
        kill_timer(main_, 4);
        EXPECT_TRUE(saved) << c.file;
        EXPECT_GT(std::filesystem::file_size(path), 1000u);
        if (dir == nullptr) std::filesystem::remove(path);
        drain();
    }
}

}  // namespace
}  // namespace testing_platform
