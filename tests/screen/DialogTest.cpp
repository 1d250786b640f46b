// The four dialogs on the real window system: where they open, which keys and buttons end them
// with which value, and the Solution dialog with a missing solution file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "common/AppState.h"
#include "pages/LoadPages.h"
#include "pages/PageCounter.h"
#include "platform/Input.h"
#include "platform/MessageBox.h"
#include "platform/Messages.h"
#include "screen/DialogProcs.h"
#include "screen/Dialogs.h"
#include "screen/ScreenFixture.h"

namespace {

using namespace screen_test;
using platform::Rect;

// What a dialog run recorded, and what the test does once the dialog is up.
struct DialogRun {
    // Takes the action alone. A test that wants a screenshot sets `shot` afterwards, before it
    // opens the dialog.
    explicit DialogRun(std::function<void(platform::Window*, int)> on_drawn) : drawn(std::move(on_drawn)) {}

    // Called each time the dialog has been drawn whole (background and every button), with the
    // number of that drawing, 1 first.
    std::function<void(platform::Window*, int drawing)> drawn;
    const char* shot = nullptr;  // screenshot of the first drawing
    Rect rect;
    // Stays -1 if WM_INITDIALOG never arrives, which differs from both the locked and the unlocked
    // value.
    int32_t locked_while_up = -1;
    int erases = 0;
    // Counts single buttons over all repaints. Recorded divides it by the dialog's number of
    // buttons to get the number of the drawing.
    int buttons_drawn = 0;
};
// A dialog procedure is a plain function and can't capture anything, so Recorded finds the running
// test's record here. It points to a local of the test: Open sets it and TearDown clears it.
DialogRun* current = nullptr;

void Type(uint32_t vk) {
    platform::inject_key(vk, true);
    platform::inject_key(vk, false);
}

// Takes screen coordinates, so callers add the dialog's position to that of the button.
void Click(int x, int y) {
    platform::inject_mouse_move(x, y);
    platform::inject_mouse_button(x, y, true);
    platform::inject_mouse_button(x, y, false);
}

// Acts at the first drawing only.
std::function<void(platform::Window*, int)> AtFirstDrawing(std::function<void()> act) {
    // Captures `act` by value, because the returned function is called long after the parameter is
    // gone.
    return [act](platform::Window*, int drawing) {
        if (drawing == 1) act();
    };
}

// Wraps a dialog procedure: records the placement after WM_INITDIALOG and tells the test when the
// dialog has been drawn whole.
template <int Index, platform::DialogProc Proc>
intptr_t Recorded(platform::Window* dialog, uint32_t message, uintptr_t wparam, intptr_t lparam) {
    // The real procedure runs first, so that the rectangle and the lock recorded below already
    // show what its WM_INITDIALOG did.
    const intptr_t result = Proc(dialog, message, wparam, lparam);
    if (message == platform::WM_INITDIALOG) {
        current->rect = platform::get_window_rect(dialog);
        current->locked_while_up = InputLocked;
    } else if (message == platform::WM_ERASEBKGND) {
        ++current->erases;
    } else if (message == platform::WM_DRAWITEM) {
        const int buttons = int(DialogItemTables[Index].size());
        // A drawing is complete when every button has been drawn once more. With two buttons, the
        // 2nd and 4th WM_DRAWITEM end drawings 1 and 2.
        if (++current->buttons_drawn % buttons == 0) {
            const int drawing = current->buttons_drawn / buttons;
            // The picture is taken before the callback, which may repaint or close the dialog.
            if (drawing == 1 && current->shot) {
                EXPECT_TRUE(platform::save_png(platform::screen_surface(), ShotPath(current->shot).c_str()));
            }
            // RunDialog does not return until the dialog ends, so this call is where a test can
            // act while it is up. A test that sends nothing to end it would hang.
            current->drawn(dialog, drawing);
        }
    }
    return result;
}

class Dialogs : public ::testing::Test {
  protected:
    void SetUp() override {
        main_ = MainWindowForTests();
        ASSERT_NE(main_, nullptr);
        // A folder with no page files: every solution file is missing.
        previous_dir_ = std::filesystem::current_path();
        // The process id keeps test processes that run at the same time out of each other's
        // folders.
        dir_ = std::filesystem::temp_directory_path() / ("screen_dialogs_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        // The current folder belongs to the whole process, so TearDown has to restore it for the
        // other tests.
        std::filesystem::current_path(dir_);
    }
    void TearDown() override {
        // The folder must be left before it is deleted, as some systems refuse to remove the
        // current one.
        std::filesystem::current_path(previous_dir_);
        std::filesystem::remove_all(dir_);
        // The observers capture locals of the test by reference, so none may stay installed after
        // it ends.
        platform::set_message_box_observer(nullptr);
        // A test that fails while the ending is up could otherwise leave input locked for those
        // after it.
        InputLocked = 0;
        current = nullptr;
    }

    // `run` has to outlive the call, since the procedure writes to it through `current`. The
    // result is the value the dialog ended with.
    intptr_t Open(int index, platform::DialogProc proc, DialogRun& run) {
        current = &run;
        return RunDialog(main_, index, proc, 0);
    }

    platform::Window* main_ = nullptr;
    std::filesystem::path previous_dir_;
    std::filesystem::path dir_;
};

TEST_F(Dialogs, AboutOpensCentredAndEscapeEndsItWith2) {
    DialogRun run{AtFirstDrawing([] { Type(platform::VK_ESCAPE); })};
    run.shot = "about";
    EXPECT_EQ(Open(DIALOG_ABOUT, Recorded<DIALOG_ABOUT, AboutDlgProc>, run), 2);
    // Centred on a screen of 1024 by 768: (1024 - 360) / 2 = 332 and (768 - 360) / 2 = 204.
    EXPECT_EQ(run.rect, (Rect{332, 204, 360, 360}));
}

TEST_F(Dialogs, AboutEnterAndItsButtonEndItWith1) {
    DialogRun enter{AtFirstDrawing([] { Type(platform::VK_RETURN); })};
    EXPECT_EQ(Open(DIALOG_ABOUT, Recorded<DIALOG_ABOUT, AboutDlgProc>, enter), 1);
    // Dialog corner plus button corner plus half the button: the click lands in the middle of a
    // button of 128 by 50.
    DialogRun button{AtFirstDrawing([] { Click(332 + 114 + 64, 204 + 296 + 25); })};
    EXPECT_EQ(Open(DIALOG_ABOUT, Recorded<DIALOG_ABOUT, AboutDlgProc>, button), 1);
}

TEST_F(Dialogs, SolveAskTakesNoEnterButYesNoAndEscape) {
    // Enter first: had it answered, the result would be 1.
    DialogRun yes{AtFirstDrawing([] {
        Type(platform::VK_RETURN);
        Click(356 + 20 + 64, 239 + 226 + 25);
    })};
    yes.shot = "solve_ask";
    EXPECT_EQ(Open(DIALOG_SOLVE_ASK, Recorded<DIALOG_SOLVE_ASK, SolveAskDlgProc>, yes), 6);
    // Centred as well: (1024 - 312) / 2 = 356 and (768 - 290) / 2 = 239.
    EXPECT_EQ(yes.rect, (Rect{356, 239, 312, 290}));

    // The No button has the id 7 in the template, yet the dialog ends with 2, the same value as
    // for Escape.
    DialogRun no{AtFirstDrawing([] {
        Type(platform::VK_RETURN);
        Click(356 + 164 + 64, 239 + 226 + 25);
    })};
    EXPECT_EQ(Open(DIALOG_SOLVE_ASK, Recorded<DIALOG_SOLVE_ASK, SolveAskDlgProc>, no), 2);

    DialogRun escape{AtFirstDrawing([] { Type(platform::VK_ESCAPE); })};
    EXPECT_EQ(Open(DIALOG_SOLVE_ASK, Recorded<DIALOG_SOLVE_ASK, SolveAskDlgProc>, escape), 2);
}

TEST_F(Dialogs, SolveAskDrawsYesAndNoFromTheirOwnImages) {
    const auto yes_up = platform::load_bitmap("YesButtonUp");
    const auto no_up = platform::load_bitmap("NoButtonUp");
    ASSERT_TRUE(yes_up && no_up);
    bool yes_shown = false, no_shown = false;
    // The screen is read inside the callback, as the buttons are gone once RunDialog returns. The
    // results are kept in the two flags and checked afterwards.
    DialogRun run{AtFirstDrawing([&] {
        yes_shown = ScreenShows({356 + 20, 239 + 226, 128, 50}, *yes_up, 0, 0);
        no_shown = ScreenShows({356 + 164, 239 + 226, 128, 50}, *no_up, 0, 0);
        Type(platform::VK_ESCAPE);
    })};
    Open(DIALOG_SOLVE_ASK, Recorded<DIALOG_SOLVE_ASK, SolveAskDlgProc>, run);
    EXPECT_TRUE(yes_shown);
    EXPECT_TRUE(no_shown);
}

TEST_F(Dialogs, SolutionWithAMissingFileReportsItOnceAndStillOpens) {
    int boxes = 0;
    // The message box waits for an answer too, so without this key the test would never go on.
    platform::set_message_box_observer([&](std::string_view, std::string_view, unsigned) {
        ++boxes;
        Type(platform::VK_RETURN);  // the user answers the box
    });
    // Two more repaints of the whole dialog before it is closed.
    DialogRun run{[](platform::Window* dialog, int drawing) {
        // Drawings 1 and 2 each ask for another one, and the third closes the dialog.
        if (drawing < 3) {
            platform::invalidate(dialog);
        } else {
            Type(platform::VK_ESCAPE);
        }
    }};
    run.shot = "solution_missing";
    EXPECT_EQ(Open(DIALOG_SOLUTION, Recorded<DIALOG_SOLUTION, SolutionDlgProc>, run), 2);
    EXPECT_EQ(run.rect, (Rect{356, 239, 312, 290}));
    // At least 3, as the window system may erase more often than the test asks for.
    EXPECT_GE(run.erases, 3);
    // The file is missing at every repaint, but the message may come only once.
    EXPECT_EQ(boxes, 1);
}

TEST_F(Dialogs, SolutionShowsThePageAsLargeAsItsFrameAllowsAboveTheOkButton) {
    // The delivered book's solution of the page on screen.
    const std::string name = SolveFileNames[GetPageCounter().GetPageNumber()];
    // copy_file creates no folders, so this one is made first.
    std::filesystem::create_directories("Save1001");
    std::filesystem::copy_file(std::filesystem::path(std::getenv("TALLYHUE_SOURCE_DIR")) / "book" / name,
                               name);
    constexpr Rect kDialog{356, 239, 312, 290};
    // The width sets the scale: 312 less a margin of 20 on both sides is 272, and 272 * 540 / 844
    // = 174. That ends at y 194, above the button at 226.
    constexpr Rect kPicture{kDialog.x + 20, kDialog.y + 20, 272, 174};  // the page's 844 : 540, OK at y 226
    std::vector<uint32_t> corners;
    DialogRun run{AtFirstDrawing([&] {
        const platform::Surface& screen = platform::screen_surface();
        // The order is top left, top right, bottom left, bottom right, and the expected list at
        // the end must follow it.
        for (platform::Point p : {platform::Point{kPicture.x, kPicture.y},
                                  {kPicture.x + kPicture.w - 1, kPicture.y},
                                  {kPicture.x, kPicture.y + kPicture.h - 1},
                                  {kPicture.x + kPicture.w - 1, kPicture.y + kPicture.h - 1}})
            corners.push_back(screen.pixel(p.x, p.y));
        Type(platform::VK_ESCAPE);
    })};
    run.shot = "solution";
    EXPECT_EQ(Open(DIALOG_SOLUTION, Recorded<DIALOG_SOLUTION, SolutionDlgProc>, run), 2);
    // The picture's own corners, bottom row first in the file.
    const LoadPages& pages = GetLoadPages();
    // The sizes must match first, because the stride and the pixel offsets below are computed from
    // them.
    ASSERT_EQ(pages.m_bmpSolve.biWidth, kPicture.w);
    ASSERT_EQ(pages.m_bmpSolve.biHeight, kPicture.h);
    // Rows of a DIB are padded to a multiple of 4 bytes. Here 272 * 3 = 816 already is one.
    const int stride = (kPicture.w * 3 + 3) / 4 * 4;
    auto pixel = [&](int x, int y) {
        // Turns y over for the bottom-up rows: the top line, y = 0, is row 173 in memory.
        const uint8_t* p = pages.m_lpDibSolve.get() + (kPicture.h - 1 - y) * stride + x * 3;
        // A DIB stores blue, green, red, so the bytes are taken in reverse.
        return platform::rgb(p[2], p[1], p[0]);
    };
    // Had the dialog never been drawn, `corners` would be empty and this would fail.
    EXPECT_EQ(corners, (std::vector<uint32_t>{pixel(0, 0), pixel(kPicture.w - 1, 0), pixel(0, kPicture.h - 1),
                                              pixel(kPicture.w - 1, kPicture.h - 1)}));
}

TEST_F(Dialogs, SolutionEnterEndsItWith1) {
    // The solution file is missing here as well, so the box has to be answered before Enter can
    // reach the dialog.
    platform::set_message_box_observer(
        [](std::string_view, std::string_view, unsigned) { Type(platform::VK_RETURN); });
    DialogRun run{AtFirstDrawing([] { Type(platform::VK_RETURN); })};
    EXPECT_EQ(Open(DIALOG_SOLUTION, Recorded<DIALOG_SOLUTION, SolutionDlgProc>, run), 1);
}

TEST_F(Dialogs, EndingCoversTheScreenLocksInputAndOnlyEnterOrItsButtonEndIt) {
    DialogRun run{AtFirstDrawing([] {
        // Escape goes first: if it were accepted, the result would be 2 and not 1.
        Type(platform::VK_ESCAPE);
        Type(platform::VK_RETURN);
    })};
    run.shot = "ending";
    EXPECT_EQ(Open(DIALOG_ENDING, Recorded<DIALOG_ENDING, EndingDlgProc>, run), 1);
    EXPECT_EQ(run.rect, (Rect{0, 0, 1024, 768}));
    // The lock was recorded right after WM_INITDIALOG. It must be in force while the dialog is up
    // and lifted by the time RunDialog returns.
    EXPECT_EQ(run.locked_while_up, 1);
    EXPECT_EQ(InputLocked, 0);

    // The middle of the ending's button, which is 124 by 52 and so a little different from the
    // others.
    DialogRun button{AtFirstDrawing([] { Click(450 + 62, 696 + 26); })};
    EXPECT_EQ(Open(DIALOG_ENDING, Recorded<DIALOG_ENDING, EndingDlgProc>, button), 1);
    EXPECT_EQ(InputLocked, 0);
}

TEST_F(Dialogs, ADialogThatCannotBeBuiltSaysSoAndGives0) {
    std::string text, caption;
    // The text is copied into strings because the views need not stay valid after the observer
    // returns.
    platform::set_message_box_observer([&](std::string_view t, std::string_view c, unsigned) {
        text = t;
        caption = c;
        Type(platform::VK_RETURN);
    });
    // Index 4 has no template, so no dialog opens. That is why the procedure is passed without
    // Recorded and `current` stays unset.
    EXPECT_EQ(RunDialog(main_, 4, AboutDlgProc, 0), 0);
    EXPECT_EQ(text, "Insufficient memory.");
    EXPECT_EQ(caption, "Coloring Book");
}

}  // namespace
