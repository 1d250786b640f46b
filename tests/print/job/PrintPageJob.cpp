// Runs the real print job once on the offscreen window system, with a coloured page of the book,
// and answers the print dialog with injected input: `print` (Enter), `cancel` (Escape) or
// `portrait` (a click on Portrait, then Enter). Writes what the job left behind to stdout and a
// screenshot of the dialog to print_dialog_<answer>.png.
//
// usage: print_page_job print|cancel|portrait <book folder>
#include <cstdio>
#include <cstring>
#include <string>

#include "common/Cursors.h"
#include "common/Log.h"
#include "pages/LoadPages.h"
#include "platform/Cursor.h"
#include "platform/Input.h"
#include "platform/PrintSpool.h"
#include "platform/Window.h"
#include "print/CPrinter.h"
#include "print/PrintDialogLayout.h"

namespace {

constexpr int TimerId = 3;
constexpr uint8_t BlankIndex = 225;
constexpr uint8_t Red = 32;   // CD210B
constexpr uint8_t Blue = 33;  // 0148B3

std::string Answer;
bool Answered = false;
int MouseMoves = 0;
intptr_t LastMouseMove = 0;

void PressKey(uint32_t key) {
    platform::inject_key(key, true);
    platform::inject_key(key, false);
}

void AnswerDialog() {
    const auto printers = platform::list_printers();
    const auto layout = print_dialog::MakePrintDialogLayout(static_cast<int>(printers.size()));
    const std::string shot = "print_dialog_" + Answer + ".png";
    if (!platform::save_png(platform::screen_surface(), shot.c_str()))
        std::fprintf(stderr, "could not write %s\n", shot.c_str());
    if (Answer == "cancel") {
        PressKey(platform::VK_ESCAPE);
        return;
    }
    if (Answer == "portrait") {
        const int x = layout.dialog.x + layout.portrait.x + layout.portrait.w / 2;
        const int y = layout.dialog.y + layout.portrait.y + layout.portrait.h / 2;
        platform::inject_mouse_move(x, y);
        platform::inject_mouse_button(x, y, true);
        platform::inject_mouse_button(x, y, false);
    }
    PressKey(platform::VK_RETURN);
}

intptr_t JobMainProc(platform::Window* window, uint32_t message, uintptr_t wparam, intptr_t lparam) {
    if (message == platform::WM_TIMER && wparam == TimerId) {
        platform::kill_timer(window, TimerId);
        if (!Answered) {
            Answered = true;
            AnswerDialog();
        }
        return 0;
    }
    if (message == platform::WM_MOUSEMOVE) {
        ++MouseMoves;
        LastMouseMove = lparam;
    }
    return platform::default_window_proc(window, message, wparam, lparam);
}

// The page of the book with its areas coloured: red on the left half, blue on the right, the
// rest of each area's pixels blank; outlines stay.
bool LoadColoredPage(LoadPages& pages, const std::string& book) {
    const std::string page = book + "/Save1001/p0007b.tl1";
    const std::string top = book + "/Save1001/p0007a.tl1";
    if (!pages.LoadCOL(page.c_str(), top.c_str())) return false;
    for (int y = 0; y < pages.Height(); ++y) {
        for (int x = 0; x < pages.Width(); ++x) {
            uint8_t& pixel = pages.PixelAt(x, y);
            if (pixel == BlankIndex && (y / 60) % 2 == 0) pixel = x < pages.Width() / 2 ? Red : Blue;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: print_page_job print|cancel|portrait <book folder>\n");
        return 2;
    }
    Answer = argv[1];
    InitLogSwitch();
    std::string error;
    if (!platform::initialize(&error)) {
        std::fprintf(stderr, "print_page_job: no window system: %s\n", error.c_str());
        return 1;
    }
    platform::register_class({"PrintJobMain", JobMainProc, ""});
    platform::Window* main = platform::create_window("PrintJobMain", "print job", platform::WS_POPUP,
                                                     {0, 0, 1024, 768}, nullptr, 0);
    platform::show_window(main, true);
    LoadCursors();
    ShowCursor(ArrowCursor);

    LoadPages& pages = GetLoadPages();
    pages.BuildPalette();
    if (!LoadColoredPage(pages, argv[2])) {
        std::fprintf(stderr, "print_page_job: the page file does not load\n");
        return 1;
    }

    // The dialog's own loop delivers the timer: the answer comes once the dialog is up.
    platform::set_timer(main, TimerId, 50);
    { CPrinter job(main, "Tallyhue: Printing"); }

    platform::Message message;
    while (platform::peek_message(message, main, 0, 0, true)) platform::dispatch_message(message);
    std::printf("answered %d\n", Answered ? 1 : 0);
    std::printf("enabled %d\n", platform::is_window_enabled(main) ? 1 : 0);
    std::printf("cursor %s\n", CurrentCursor == WaitCursor    ? "wait"
                               : CurrentCursor == ArrowCursor ? "arrow"
                                                              : "other");
    std::printf("mousemoves %d at %d %d\n", MouseMoves, platform::param_x(LastMouseMove),
                platform::param_y(LastMouseMove));
    platform::destroy_window(main);
    platform::shutdown();
    return 0;
}
