// The four dialog procedures: what each draws and which commands end it with which value.
#include "screen/DialogProcs.h"

#include <algorithm>
#include <array>
#include <span>

#include "common/AppState.h"
#include "pages/LoadPages.h"
#include "pages/PageCounter.h"
#include "pages/PageFormat.h"
#include "platform/Dialog.h"
#include "platform/Messages.h"
#include "screen/Buttons.h"
#include "screen/Dialogs.h"

namespace {

struct ButtonImages {
    const char* pushed;
    const char* normal;
};

// A command the dialog answers by ending with `result`.
struct CommandAnswer {
    int id;
    intptr_t result;
};

struct DialogLook {
    const char* background;
    ButtonImages button;      // every button but a Yes button
    ButtonImages yes_button;  // the button with id 6, in the dialog that has one
    std::span<const CommandAnswer> answers;
};

constexpr ButtonImages OkButton{"OKButtonDown", "OKButtonUp"};

// Enter sends id 1 and Escape id 2: the question takes no Enter, and Escape on the Ending screen
// does nothing.
constexpr std::array<CommandAnswer, 2> OkOrCancel{{{platform::IDOK, 1}, {platform::IDCANCEL, 2}}};
constexpr std::array<CommandAnswer, 3> YesOrNo{
    {{platform::IDCANCEL, 2}, {platform::IDYES, 6}, {platform::IDNO, 2}}};
constexpr std::array<CommandAnswer, 1> OkOnly{{{platform::IDOK, 1}}};

constexpr DialogLook AboutLook{"AboutTextFrame", OkButton, OkButton, OkOrCancel};
constexpr DialogLook SolveAskLook{
    "SolutionAreYouSureFrame", {"NoButtonDown", "NoButtonUp"}, {"YesButtonDown", "YesButtonUp"}, YesOrNo};
constexpr DialogLook SolutionLook{"SolutionFrame", OkButton, OkButton, OkOrCancel};
constexpr DialogLook EndingLook{
    "EndingScrn", {"QuitBtnDnEnd", "QuitBtnUpEnd"}, {"QuitBtnDnEnd", "QuitBtnUpEnd"}, OkOnly};

// The mat of SolutionFrame: the picture is centred on it (the book's pictures fill it).
constexpr platform::Rect kSolutionPictureArea{20, 20, kSolutionBox.width, kSolutionBox.height};

// Whether the Solution dialog now open has a picture: one that failed to load is not replaced by
// the picture of an earlier page.
bool SolutionPictureLoaded = false;

platform::Canvas& CanvasOf(uintptr_t wparam) { return *reinterpret_cast<platform::Canvas*>(wparam); }

// The handling every dialog shares; `look` tells them apart.
intptr_t HandleDialogMessage(const DialogLook& look, platform::Window* dialog, uint32_t message,
                             uintptr_t wparam, intptr_t lparam) {
    switch (message) {
        case platform::WM_INITDIALOG:
            CenterDialog(dialog, -1, 0);
            return 1;
        case platform::WM_ERASEBKGND:
            return DrawBitmapAt(CanvasOf(wparam), look.background, 0, 0);
        case platform::WM_DRAWITEM: {
            const auto& item = *reinterpret_cast<const platform::DrawItem*>(lparam);
            const ButtonImages& images = item.ctl_id == platform::IDYES ? look.yes_button : look.button;
            return DrawButtonBitmap(item, images.pushed, images.normal);
        }
        case platform::WM_CTLCOLORDLG:
        case platform::WM_CTLCOLORSTATIC:
            return SetDialogColors(CanvasOf(wparam));
        case platform::WM_COMMAND: {
            const int id = static_cast<int>(wparam & 0xFFFF);
            for (const CommandAnswer& answer : look.answers) {
                if (answer.id != id) continue;
                platform::end_dialog(dialog, answer.result);
                return 1;
            }
            return 0;
        }
        default:
            return 0;
    }
}

}  // namespace

intptr_t AboutDlgProc(platform::Window* dialog, uint32_t message, uintptr_t wparam, intptr_t lparam) {
    return HandleDialogMessage(AboutLook, dialog, message, wparam, lparam);
}

intptr_t SolveAskDlgProc(platform::Window* dialog, uint32_t message, uintptr_t wparam, intptr_t lparam) {
    return HandleDialogMessage(SolveAskLook, dialog, message, wparam, lparam);
}

intptr_t SolutionDlgProc(platform::Window* dialog, uint32_t message, uintptr_t wparam, intptr_t lparam) {
    switch (message) {
        case platform::WM_INITDIALOG:
            SolutionPictureLoaded = LoadSolutionPicture() == 1;
            break;
        case platform::WM_ERASEBKGND:
            DrawBitmapAt(CanvasOf(wparam), SolutionLook.background, 0, 0);
            if (SolutionPictureLoaded) {
                const platform::BITMAPINFOHEADER& picture = GetLoadPages().m_bmpSolve;
                // A larger picture than the mat's starts at its corner.
                DrawSolutionPicture(
                    CanvasOf(wparam),
                    kSolutionPictureArea.x + std::max(0, (kSolutionPictureArea.w - picture.biWidth) / 2),
                    kSolutionPictureArea.y + std::max(0, (kSolutionPictureArea.h - picture.biHeight) / 2));
            }
            return 1;
        default:
            break;
    }
    return HandleDialogMessage(SolutionLook, dialog, message, wparam, lparam);
}

intptr_t EndingDlgProc(platform::Window* dialog, uint32_t message, uintptr_t wparam, intptr_t lparam) {
    if (message == platform::WM_INITDIALOG) {
        CenterDialog(dialog, DIALOG_ENDING, 0);
        InputLocked = 1;
        return 1;
    }
    const intptr_t handled = HandleDialogMessage(EndingLook, dialog, message, wparam, lparam);
    if (message == platform::WM_COMMAND && handled) InputLocked = 0;
    return handled;
}

int DrawBitmapAt(platform::Canvas& canvas, std::string_view bitmap_name, int x, int y) {
    const std::unique_ptr<platform::Surface> bitmap = platform::load_bitmap(bitmap_name);
    if (bitmap) platform::blit(canvas, x, y, bitmap->width(), bitmap->height(), *bitmap, 0, 0);
    return 1;
}

int LoadSolutionPicture() {
    return GetLoadPages().LoadSolveBMP(SolveFileNames[GetPageCounter().GetPageNumber()]);
}

int DrawSolutionPicture(platform::Canvas& canvas, int x, int y) {
    GetLoadPages().DrawSolution(canvas, x, y);
    return 1;
}

intptr_t SetDialogColors(platform::Canvas& canvas) {
    canvas.transparent_text = true;
    canvas.text_color = platform::rgb(0, 0, 0);
    return HOLLOW_BRUSH;
}
