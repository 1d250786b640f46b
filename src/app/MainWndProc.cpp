#include "app/MainWndProc.h"

#include "app/Input.h"
#include "app/StartUp.h"
#include "common/AppState.h"
#include "common/Cursors.h"
#include "common/Log.h"
#include "common/Strings.h"
#include "music/MidiManager.h"
#include "pages/LoadPages.h"
#include "pages/PageCounter.h"
#include "platform/Audio.h"
#include "platform/FreeMemory.h"
#include "platform/MessageBox.h"
#include "platform/Window.h"
#include "print/CPrinter.h"
#include "print/PrinterSetting.h"
#include "screen/Buttons.h"
#include "screen/DialogProcs.h"
#include "screen/Dialogs.h"
#include "screen/FullFrame.h"
#include "screen/IntroScreen.h"
#include "screen/Palette.h"
#include "screen/ScreenBitmaps.h"
#include "screen/ScreenLayout.h"

using platform::Window;

namespace {

constexpr int kDialogAbout = 0;
constexpr int kDialogSolveAsk = 1;
constexpr int kDialogSolution = 2;
constexpr int kDialogEnding = 3;

// The first page after the intro: the current position if its page loads, else the next one
// forwards that does.
void ShowFirstPage(Window* window) {
    if (!LoadFirstPage()) {
        EndWithAllPagesMissing(window);
        return;
    }
    ShowCursor(EditCursor);
}

int OnPaint(Window* window) {
    platform::Canvas canvas = platform::begin_paint(window);
    if (ScreenState == SCREEN_PAGE) ComposeFullFrame(window, canvas);
    if (ScreenState == SCREEN_FIRST_PAINT) {
        ScreenState = SCREEN_INTRO;
        platform::post_message(window, WM_CREATEINTROBUTTON, 0, 0);
    }
    if (ScreenState != SCREEN_PAGE) IntroScreen intro(canvas);
    platform::end_paint(window, canvas);
    // A full frame comes after start-up's loading, a dialog or a page turn, which leave freed
    // memory behind that the page screen does not need again.
    if (ScreenState == SCREEN_PAGE) platform::release_unused_memory();

    if (ScreenState == SCREEN_LOAD_FIRST_PAGE) {
        ScreenState = SCREEN_PAGE;
        WriteLog("WM_PAINT : pageCounter.GetPageNumber() %i", GetPageCounter().GetPageNumber());
        platform::post_message(window, WM_CREATECONTROLS, 0, 0);
        ShowFirstPage(window);
    }
    return 0;
}

int OnIntroOk(Window* window) {
    LoadPageScreenBitmaps();
    ReadPrinterSetting();
    platform::enable_window(window, false);
    InputLocked = 0;
    ScreenState = SCREEN_LOAD_FIRST_PAGE;
    platform::invalidate(window);
    return 0;
}

int OnQuit(Window* window) {
    MidiManager.CloseMusic();
    GetLoadPages().SaveBMP(PageFileNames[GetPageCounter().GetPageNumber()]);
    platform::post_message(window, platform::WM_CLOSE, 0, 0);
    return 0;
}

// A close from the desktop (its close button, a logout) keeps the coloring on screen as Quit
// does; after Quit this writes the same page once more.
int OnClose(Window* window) {
    if (ScreenState == SCREEN_PAGE) GetLoadPages().SaveBMP(PageFileNames[GetPageCounter().GetPageNumber()]);
    // The last chance for coloring whose saves failed: say once that it is lost.
    if (GetLoadPages().UnsavedPageCount() > 0) {
        const char* caption = GetResString(IDS_COLORING_BOOK, 1);
        platform::message_box(window, GetResString(IDS_PAGES_NOT_SAVED, 0), caption,
                              platform::MB_ICONWARNING);
    }
    RunDialog(window, kDialogEnding, EndingDlgProc, 0);
    platform::destroy_window(window);
    return 0;
}

// The session ends (a logout, a shutdown, the display gone), wherever the program is: the page on
// screen is kept and the devices let go, without a word or a picture, and the program ends.
int OnEndSession() {
    if (ScreenState == SCREEN_PAGE) GetLoadPages().SaveBMP(PageFileNames[GetPageCounter().GetPageNumber()]);
    MidiManager.CloseMusic();
    platform::audio_close();
    return 0;
}

int OnPrint(Window* window) {
    { CPrinter job(window, "Tallyhue: Printing"); }
    platform::set_focus(window);
    return 1;
}

int OnSolve(Window* window) {
    if (RunDialog(window, kDialogSolveAsk, SolveAskDlgProc, 0) == platform::IDYES) {
        RunDialog(window, kDialogSolution, SolutionDlgProc, 0);
    }
    platform::set_focus(window);
    return 0;
}

int OnInfo(Window* window) {
    RunDialog(window, kDialogAbout, AboutDlgProc, 0);
    platform::set_focus(window);
    return 1;
}

int OnTurnPage(Window* window, PageDirection direction) {
    if (TurnPage(window, direction)) {
        ShowPageTitle(window);
        platform::set_focus(window);
    }
    return 0;
}

intptr_t OnCommand(Window* window, uintptr_t wparam, intptr_t lparam) {
    int id = static_cast<int>(wparam & 0xFFFF);
    if (id >= kFirstPaletteId && id <= kLastPaletteId) return OnPaletteCommand(id);
    switch (id) {
        case ID_QUIT:
            return OnQuit(window);
        case ID_PRINT:
            return OnPrint(window);
        case ID_CLEAR:
            return OnClear(window);
        case ID_SOLVE:
            return OnSolve(window);
        case ID_INFO:
            return OnInfo(window);
        case ID_UP:
            return OnTurnPage(window, PageDirection::Backwards);
        case ID_DOWN:
            return OnTurnPage(window, PageDirection::Forwards);
        case ID_INTRO_OK:
            return OnIntroOk(window);
        default:
            return platform::default_window_proc(window, platform::WM_COMMAND, wparam, lparam);
    }
}

// Characters, commands and clicks wait for neither the Ending dialog nor the work on the page.
bool InputHeldOff() { return InputLocked || PageWorkRunning; }

}  // namespace

intptr_t MainWndProc(Window* window, uint32_t message, uintptr_t wparam, intptr_t lparam) {
    using namespace platform;
    switch (message) {
        case WM_CREATE:
            return OnCreate(window);
        case WM_DESTROY:
            return OnDestroy(window);
        case WM_SETFOCUS:
            set_cursor(CurrentCursor);
            return 0;
        case WM_KILLFOCUS:
            return 0;
        case WM_PAINT:
            return OnPaint(window);
        case WM_CLOSE:
            return OnClose(window);
        case WM_ENDSESSION:
            return OnEndSession();
        case WM_ACTIVATEAPP:
            WriteLog("WM_ACTIVATEAPP HWnd %i", static_cast<int>(reinterpret_cast<intptr_t>(window)));
            MidiManager.ActivateApp(static_cast<int>(wparam), window);
            return 0;
        case WM_SETCURSOR:
            set_cursor(CurrentCursor);
            set_focus(window);
            return 0;
        case WM_DRAWITEM:
            return OnDrawItem(reinterpret_cast<DrawItem*>(lparam));
        case WM_KEYDOWN:
            return PageWorkRunning ? 0 : OnKeyDown(window, static_cast<uint32_t>(wparam));
        case WM_CHAR:
            return InputHeldOff() ? 0 : OnChar(window, static_cast<uint32_t>(wparam));
        case WM_COMMAND:
            return InputHeldOff() ? 0 : OnCommand(window, wparam, lparam);
        case WM_TIMER:
            return 0;
        case WM_MOUSEMOVE:
            if (InputLocked) return 0;
            if (get_focus() != window) set_focus(window);
            return OnMouseMove(lparam);
        case WM_LBUTTONDOWN:
            return InputHeldOff() ? 0 : OnLButtonDown(window, lparam);
        case WM_CREATECONTROLS:
            return CreateMainControls(window);
        case WM_CREATEINTROBUTTON:
            return CreateIntroOkButton(window);
        case WM_CLOSEBOOK:
            destroy_window(window);
            return 0;
        default:
            return default_window_proc(window, message, wparam, lparam);
    }
}
