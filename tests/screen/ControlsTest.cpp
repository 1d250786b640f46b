// The controls on the real window system: creation at their rectangles, the immediate redraws of
// the palette, the pushed look of the command buttons and the focus highlight, read back from the
// screen.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/Input.h"
#include "platform/Messages.h"
#include "screen/Buttons.h"
#include "screen/Palette.h"
#include "screen/PaletteSwatch.h"
#include "screen/ScreenFixture.h"
#include "screen/ScreenLayout.h"

namespace {

using namespace screen_test;

// The tests use the global control tables, so whatever controls a test creates are removed again
// in TearDown and the next one starts without them.
class Controls : public ::testing::Test {
  protected:
    void SetUp() override {
        main_ = MainWindowForTests();
        // A fatal failure in SetUp makes the framework skip the test body, so the tests use main_
        // unchecked.
        ASSERT_NE(main_, nullptr);
    }
    void TearDown() override { RemoveMainControls(); }

    // Pumping lets the first paints happen before the log is cleared. Without that they would be
    // logged later and be taken for redraws caused by the test.
    void CreateAll() {
        CreateMainControls(main_);
        PumpMessages();
        DrawLog().clear();
    }

    // The state of the last drawing of control `id` since the log was cleared, or -1.
    static int64_t LastDrawState(int id) {
        const auto& log = DrawLog();
        // Searches from the end, as a control may have been drawn several times and only its final
        // look counts.
        auto it = std::find_if(log.rbegin(), log.rend(), [id](const DrawRecord& r) { return r.id == id; });
        // In -1 every bit is set, so the tests that mask it with ODS_SELECTED and expect 0 also
        // fail for a control that was not drawn at all.
        return it == log.rend() ? -1 : int64_t(it->state);
    }

    platform::Window* main_ = nullptr;
};

TEST_F(Controls, IntroOkButtonLivesUntilItIsDestroyedOnce) {
    CreateIntroOkButton(main_);
    // The handle is kept here because destroying the button clears the slot, and is_window needs
    // the old value.
    platform::Window* ok = CommandButtons[0].hwnd;
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(platform::get_window_rect(ok), (platform::Rect{450, 538, 128, 50}));
    EXPECT_EQ(platform::get_window_id(ok), 1008);
    EXPECT_EQ(platform::get_parent(ok), main_);

    DestroyIntroOkButton();
    EXPECT_EQ(CommandButtons[0].hwnd, nullptr);
    EXPECT_FALSE(platform::is_window(ok));
    DestroyIntroOkButton();  // once gone, nothing more happens
    EXPECT_EQ(CommandButtons[0].hwnd, nullptr);
}

TEST_F(Controls, IntroOkButtonDrawsItsImagesLoadedEachTime) {
    CreateIntroOkButton(main_);
    PumpMessages();
    // The two pictures are loaded separately by name, so the screen is compared with the resources
    // themselves and not with the tables of the main buttons.
    const auto up = platform::load_bitmap("OKButtonUp");
    const auto down = platform::load_bitmap("OKButtonDown");
    ASSERT_TRUE(up && down);
    // Nothing is pumped between the message and the reading of the screen: the new look must be
    // there when send_message returns.
    platform::send_message(CommandButtons[0].hwnd, platform::BM_SETSTATE, 1, 0);
    EXPECT_TRUE(ScreenShows(CommandButtons[0].rect(), *down, 0, 0));
    platform::send_message(CommandButtons[0].hwnd, platform::BM_SETSTATE, 0, 0);
    EXPECT_TRUE(ScreenShows(CommandButtons[0].rect(), *up, 0, 0));
}

TEST_F(Controls, MainControlsAreCreatedAtTheirRowsWithAllTheirImages) {
    CreateAll();
    // Starts at 1 because row 0 is the button of the intro, which has to stay uncreated here.
    for (size_t row = 1; row < CommandButtons.size(); ++row) {
        ASSERT_NE(CommandButtons[row].hwnd, nullptr);
        EXPECT_EQ(platform::get_window_rect(CommandButtons[row].hwnd), CommandButtons[row].rect());
        EXPECT_EQ(platform::get_window_id(CommandButtons[row].hwnd), CommandButtons[row].id);
        // Must stop on a missing image, since the next lines dereference both tables' row.
        ASSERT_TRUE(ButtonUpBitmaps[row] && ButtonDownBitmaps[row]) << row;
        EXPECT_EQ(ButtonUpBitmaps[row]->width(), CommandButtons[row].cx);
        EXPECT_EQ(ButtonUpBitmaps[row]->height(), CommandButtons[row].cy);
    }
    EXPECT_EQ(CommandButtons[0].hwnd, nullptr);  // the intro's button is not one of them
    for (const ButtonSlot& tab : PaletteTabs) {
        ASSERT_NE(tab.hwnd, nullptr);
        EXPECT_EQ(platform::get_window_rect(tab.hwnd), tab.rect());
        // Tab ids count from 2000, so tab 2006 uses TabBitmaps[6].
        const auto& image = TabBitmaps[tab.id - 2000];
        ASSERT_TRUE(image) << tab.id;
        EXPECT_EQ(image->width(), 60);
        // A tab image holds two looks of 65 rows each, one above the other: plain from row 0 and
        // lit from row 65.
        EXPECT_EQ(image->height(), 130);
    }
    for (const ButtonSlot& swatch : PaletteSwatches) {
        ASSERT_NE(swatch.hwnd, nullptr);
        EXPECT_EQ(platform::get_window_rect(swatch.hwnd), swatch.rect());
    }
    EXPECT_TRUE(SwatchLayers.well && SwatchLayers.masks);
}

TEST_F(Controls, DeletingTheImagesLeavesNoneHeld) {
    CreateAll();
    // The controls still exist at this point, so TearDown removes them after their images have
    // gone.
    DeleteControlImages();
    for (const auto& image : ButtonUpBitmaps) EXPECT_FALSE(image);
    for (const auto& image : ButtonDownBitmaps) EXPECT_FALSE(image);
    for (const auto& image : TabBitmaps) EXPECT_FALSE(image);
    // The || makes this fail if even one of the two layers is still held.
    EXPECT_FALSE(SwatchLayers.well || SwatchLayers.masks);
}

TEST_F(Controls, AtStartTheSecondTabAndFirstSwatchAreLit) {
    CreateAll();
    // Forces a repaint, so the checks see how the controls draw themselves from the starting
    // selection.
    platform::invalidate(main_);
    PumpMessages();
    EXPECT_TRUE(ScreenShows(PaletteTabs[1].rect(), *TabBitmaps[1], 0, 65));
    EXPECT_TRUE(ScreenShows(PaletteTabs[0].rect(), *TabBitmaps[0], 0, 0));
    // Group 1 shows resources 129-156; the first swatch is lit.
    EXPECT_TRUE(ScreenShows(PaletteSwatches[0].rect(), *SwatchPicture(29), 64, 0));
    // Swatch k of group g shows picture g * 28 + k + 1. In group 1 the first is 29 and the last, k
    // = 27, is 56.
    EXPECT_TRUE(ScreenShows(PaletteSwatches[27].rect(), *SwatchPicture(56), 0, 0));
}

TEST_F(Controls, ATabRedrawsAllSwatchesAtOnceWithTheNewGroup) {
    CreateAll();
    // Swatch ids start at 2008, so 2010 is the third position. A position other than the first
    // shows below that the tab change keeps it.
    OnPaletteCommand(2010);
    DrawLog().clear();

    OnPaletteCommand(2004);
    // Group 4, third position: 4 * 28 + 3 = 115.
    EXPECT_EQ(CurrentColor, 4 * 28 + 3);
    // The previous tab and every swatch were drawn, and each ended not pushed.
    EXPECT_EQ(LastDrawState(2001) & platform::ODS_SELECTED, 0);
    for (const ButtonSlot& swatch : PaletteSwatches) {
        // Nothing has been pumped since the command, so a log entry here proves that the swatch
        // was drawn during the call.
        EXPECT_GE(LastDrawState(swatch.id), 0) << swatch.id;
        EXPECT_EQ(LastDrawState(swatch.id) & platform::ODS_SELECTED, 0) << swatch.id;
    }
    EXPECT_TRUE(ScreenShows(PaletteTabs[1].rect(), *TabBitmaps[1], 0, 0));  // no longer lit
    for (int k = 0; k < 28; ++k) {
        // A swatch picture has its lit look 64 pixels to the right of the plain one.
        const int sx = k == 2 ? 64 : 0;  // the swatch position stays selected
        EXPECT_TRUE(ScreenShows(PaletteSwatches[k].rect(), *SwatchPicture(4 * 28 + k + 1), sx, 0)) << k;
    }
}

TEST_F(Controls, TheSelectedTabAgainStillRedrawsAndKeepsTheColor) {
    CreateAll();
    // 2001 is already the selected tab at the start, and 2008 below the selected swatch. Neither
    // command may be skipped as a change to the same value, yet the color stays 28 + 1 = 29.
    OnPaletteCommand(2001);
    EXPECT_EQ(CurrentColor, 29);
    EXPECT_GE(LastDrawState(2001), 0);
    for (const ButtonSlot& swatch : PaletteSwatches) EXPECT_GE(LastDrawState(swatch.id), 0) << swatch.id;
    DrawLog().clear();
    OnPaletteCommand(2008);
    EXPECT_EQ(CurrentColor, 29);
    EXPECT_GE(LastDrawState(2008), 0);
}

TEST_F(Controls, ASwatchRedrawsOnlyThePreviousOne) {
    CreateAll();
    OnPaletteCommand(2020);
    // 2020 is the 13th swatch, counted from 2008, in group 1.
    EXPECT_EQ(CurrentColor, 28 + 13);
    // Shows that the log is not empty, without which the loop at the end would pass with nothing
    // to check.
    EXPECT_GE(LastDrawState(2008), 0);
    EXPECT_TRUE(ScreenShows(PaletteSwatches[0].rect(), *SwatchPicture(29), 0, 0));  // 2008 lost its light
    // The new swatch 2020 must not appear: the command itself draws just the one that lost the
    // selection.
    for (const DrawRecord& record : DrawLog()) EXPECT_EQ(record.id, 2008);
}

TEST_F(Controls, CommandButtonsShowTheirPushedImageWhilePushed) {
    CreateAll();
    for (size_t row = 1; row < CommandButtons.size(); ++row) {
        const ButtonSlot& slot = CommandButtons[row];
        // The message is sent straight to the button, so its look is tested without a mouse press
        // or a command.
        platform::send_message(slot.hwnd, platform::BM_SETSTATE, 1, 0);
        EXPECT_TRUE(ScreenShows(slot.rect(), *ButtonDownBitmaps[row], 0, 0)) << slot.id;
        platform::send_message(slot.hwnd, platform::BM_SETSTATE, 0, 0);
        EXPECT_TRUE(ScreenShows(slot.rect(), *ButtonUpBitmaps[row], 0, 0)) << slot.id;
    }
}

TEST_F(Controls, FocusLightsATabOrSwatchUntilTheMainWindowTakesItBack) {
    CreateAll();
    // The focus change alone must light the tab. It is not chosen by this, and the repaint comes
    // only with the pumping.
    platform::set_focus(PaletteTabs[6].hwnd);
    PumpMessages();
    EXPECT_TRUE(ScreenShows(PaletteTabs[6].rect(), *TabBitmaps[6], 0, 65));
    platform::set_focus(PaletteSwatches[5].hwnd);
    PumpMessages();
    EXPECT_TRUE(ScreenShows(PaletteTabs[6].rect(), *TabBitmaps[6], 0, 0));
    // Position 5 of group 1: 28 + 5 + 1 = 34.
    EXPECT_TRUE(ScreenShows(PaletteSwatches[5].rect(), *SwatchPicture(34), 64, 0));
    // With the focus back at the main window the swatch goes plain again, since focus did not
    // select it.
    platform::set_focus(main_);
    PumpMessages();
    EXPECT_TRUE(ScreenShows(PaletteSwatches[5].rect(), *SwatchPicture(34), 0, 0));
}

TEST_F(Controls, AClickOnASwatchChoosesItsColor) {
    CreateAll();
    const platform::Rect r = PaletteSwatches[20].rect();  // id 2028
    // Injected input uses screen coordinates. Press and release fall on the same point inside the
    // swatch, which makes a full click once the messages are pumped.
    platform::inject_mouse_move(r.x + 30, r.y + 30);
    platform::inject_mouse_button(r.x + 30, r.y + 30, true);
    platform::inject_mouse_button(r.x + 30, r.y + 30, false);
    PumpMessages();
    EXPECT_EQ(SelectedSwatch, 2028);
    // 2028 - 2008 = 20, so it is the 21st swatch and its picture is 28 + 21 = 49.
    EXPECT_EQ(CurrentColor, 28 + 21);
    // Chosen and focused: lit.
    EXPECT_TRUE(ScreenShows(r, *SwatchPicture(49), 64, 0));
}

}  // namespace
