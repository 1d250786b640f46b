// The shared main window of the screen tests.
#include "screen/ScreenFixture.h"

#include <filesystem>

#include "platform/Input.h"
#include "platform/Messages.h"
#include "screen/Buttons.h"
#include "screen/Palette.h"
#include "screen/ScreenLayout.h"

namespace screen_test {

// The log is created on the first call and shared by reference, so the window procedure and the
// tests work on the same records until RemoveMainControls clears them.
std::vector<DrawRecord>& DrawLog() {
    static std::vector<DrawRecord> log;
    return log;
}

namespace {

intptr_t TestMainProc(platform::Window* window, uint32_t message, uintptr_t wparam, intptr_t lparam) {
    switch (message) {
        case platform::WM_DRAWITEM: {
            // The message carries the address of the draw item in lparam. Only the id and state
            // are copied into the log, so a record does not depend on the item's lifetime.
            const auto& item = *reinterpret_cast<const platform::DrawItem*>(lparam);
            // Logged before drawing, so a request shows up even when the control has no image and
            // nothing is drawn.
            DrawLog().push_back({item.ctl_id, item.item_state});
            return OnDrawItem(&item);
        }
        case platform::WM_COMMAND: {
            const int id = static_cast<int>(wparam & 0xFFFF);
            // The id is the low 16 bits of wparam. Only tab and swatch ids go to the palette; a
            // command button such as 1001 falls through to the default procedure.
            if (id >= 2000 && id <= 2035) return OnPaletteCommand(id);
            break;
        }
        // Nothing is drawn here, but by the Win32 convention the begin and end pair is what marks
        // the window as painted.
        case platform::WM_PAINT: {
            platform::Canvas canvas = platform::begin_paint(window);
            platform::end_paint(window, canvas);
            return 0;
        }
        default:
            break;
    }
    return platform::default_window_proc(window, message, wparam, lparam);
}

}  // namespace

platform::Window* MainWindowForTests() {
    // The initializer runs once. If the window system fails to start, null is kept and later calls
    // return it without another attempt or another reported failure.
    static platform::Window* window = [] {
        std::string error;
        if (!platform::initialize(&error)) {
            ADD_FAILURE() << "no window system: " << error;
            return static_cast<platform::Window*>(nullptr);
        }
        platform::register_class({"ScreenTestMain", TestMainProc, ""});
        // The window starts at (0, 0) and has the size of the screen, so layout rectangles serve
        // unchanged as screen coordinates.
        platform::Window* main = platform::create_window("ScreenTestMain", "screen tests", platform::WS_POPUP,
                                                         {0, 0, SCREEN_WIDTH, SCREEN_HEIGHT}, nullptr, 0);
        platform::show_window(main, true);
        return main;
    }();
    return window;
}

void PumpMessages() {
    platform::pump_events();
    platform::Message message;
    while (platform::peek_message(message, nullptr, 0, 0, true)) {
        platform::translate_message(message);
        platform::dispatch_message(message);
        // Handling a message can bring new input, so events are collected again before the queue
        // is judged empty.
        platform::pump_events();
    }
}

::testing::AssertionResult SurfaceShows(const platform::Surface& surface, platform::Rect at,
                                        const platform::Surface& image, int sx, int sy) {
    // The size comes from the rectangle alone. With at {376, 9, 60, 65} and (sx, sy) = (0, 65),
    // screen pixel (376, 9) is compared with image pixel (0, 65), the top of a tab image's lower
    // half. An empty rectangle compares nothing and succeeds.
    for (int y = 0; y < at.h; ++y) {
        for (int x = 0; x < at.w; ++x) {
            // The top byte is masked off on both sides, so only the colour counts.
            const uint32_t seen = surface.pixel(at.x + x, at.y + y) & 0xFFFFFF;
            const uint32_t want = image.pixel(sx + x, sy + y) & 0xFFFFFF;
            if (seen != want) {
                return ::testing::AssertionFailure() << "at (" << at.x + x << ", " << at.y + y << ") seen "
                                                     << std::hex << seen << ", image has " << want;
            }
        }
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult ScreenShows(platform::Rect at, const platform::Surface& image, int sx, int sy) {
    // Reads the screen as it is now and dispatches nothing, so waiting draws need PumpMessages
    // first.
    return SurfaceShows(platform::screen_surface(), at, image, sx, sy);
}

::testing::AssertionResult ScreenShows(platform::Rect at, const platform::PackedSurface& image, int sx,
                                       int sy) {
    platform::Surface unpacked(image.width(), image.height());
    // The whole image is unpacked, not just the compared part, so sx and sy keep their meaning.
    for (int y = 0; y < image.height(); ++y) image.unpack_row(y, 0, image.width(), unpacked.row(y));
    return ScreenShows(at, unpacked, sx, sy);
}

// The folder the tests started in, taken before any test changes the current folder.
const std::filesystem::path StartFolder = std::filesystem::current_path();

std::string ShotPath(const char* name) { return (StartFolder / (std::string(name) + ".png")).string(); }

void RemoveMainControls() {
    auto remove = [](ButtonSlot& slot) {
        if (slot.hwnd) platform::destroy_window(slot.hwnd);
        // Clearing the handle lets this function run again without destroying a window twice.
        slot.hwnd = nullptr;
    };
    for (ButtonSlot& slot : CommandButtons) remove(slot);
    for (ButtonSlot& slot : PaletteTabs) remove(slot);
    for (ButtonSlot& slot : PaletteSwatches) remove(slot);
    // The images go after the windows, so no control is left that could ask for one.
    DeleteControlImages();
    // Back to the initial selection: group base 28 and its first swatch, colour 29.
    OnPaletteCommand(2001);
    OnPaletteCommand(2008);
    // Pumped before the log is cleared, so that draws still waiting do not appear in the next
    // test's records.
    PumpMessages();
    DrawLog().clear();
}

}  // namespace screen_test
