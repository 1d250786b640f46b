// The composed screens: border, title tile, the full frame of the page screen and the intro,
// checked pixel by pixel against the bitmaps they are made of, and saved as screenshots.
#include <gtest/gtest.h>

#include "common/AppState.h"
#include "pages/PageCounter.h"
#include "platform/Messages.h"
#include "screen/Border.h"
#include "screen/Buttons.h"
#include "screen/FullFrame.h"
#include "screen/GeneratedImages.h"
#include "screen/IntroScreen.h"
#include "screen/OffscreenBuffer.h"
#include "screen/ScreenBitmaps.h"
#include "screen/ScreenFixture.h"
#include "screen/ScreenLayout.h"

namespace {

using namespace screen_test;
using platform::Rect;

// The drawing code uses the global packed bitmaps. The fixture keeps separately decoded copies, so
// a fault in the packing shows up as a difference on the surface.
class Frames : public ::testing::Test {
  protected:
    void SetUp() override {
        main_ = MainWindowForTests();
        ASSERT_NE(main_, nullptr);
        LoadScreenBitmaps();
        ASSERT_TRUE(TopBottomBorder && LeftRightBorder && Titles)
            << "screen bitmaps missing from the resources";
        // The pictures as decoded, unpacked, to check the screen against.
        top_bottom_ = platform::load_bitmap("TopBottomBorder");
        left_right_ = platform::load_bitmap("LeftRightBorder");
        titles_ = platform::load_bitmap("Titles");
    }
    void TearDown() override { RemoveMainControls(); }

    // Every pixel of the border pieces as the bitmaps give them.
    void ExpectBorder(const platform::Surface& surface) const {
        // A strip's place in the bitmap follows from its place on the screen: the top border is
        // rows 0 to 89, the bottom border rows 90 to 179.
        EXPECT_TRUE(SurfaceShows(surface, TopBorderStrip, *top_bottom_, 0, 0));
        EXPECT_TRUE(SurfaceShows(surface, {0, 678, 414, 90}, *top_bottom_, 0, 90));
        EXPECT_TRUE(SurfaceShows(surface, {610, 678, 414, 90}, *top_bottom_, 610, 90));
        // Between x 414 and 609 the title tile covers rows 705 to 744, so only the 27 rows above
        // it and the 23 below are compared. The lower piece starts at bitmap row 90 + 745 - 678 =
        // 157.
        EXPECT_TRUE(SurfaceShows(surface, {414, 678, 196, 27}, *top_bottom_, 414, 90));
        EXPECT_TRUE(SurfaceShows(surface, {414, 745, 196, 23}, *top_bottom_, 414, 157));
        EXPECT_TRUE(SurfaceShows(surface, LeftBorderColumn, *left_right_, 0, 0));
        // Both columns share one bitmap of 180 pixels in width, with the right one starting at x
        // 90.
        EXPECT_TRUE(SurfaceShows(surface, RightBorderColumn, *left_right_, 90, 0));
    }

    platform::Window* main_ = nullptr;
    std::unique_ptr<platform::Surface> top_bottom_, left_right_, titles_;
};

TEST_F(Frames, BitmapsHaveTheirSizes) {
    EXPECT_EQ(TopBottomBorder->width(), 1024);
    EXPECT_EQ(TopBottomBorder->height(), 180);
    EXPECT_EQ(LeftRightBorder->width(), 180);
    EXPECT_EQ(LeftRightBorder->height(), 588);
    EXPECT_EQ(Titles->width(), 196);
    // 2040 rows make 51 title tiles of 40 rows each, numbered 0 to 50.
    EXPECT_EQ(Titles->height(), 2040);
}

TEST_F(Frames, BorderCoversTheTargetFromBothBitmaps) {
    OffscreenBuffer buffer(SCREEN_WIDTH, SCREEN_HEIGHT);
    // White first, so that any part which DrawBorder leaves out is visible.
    platform::fill_rect(buffer.GetMemDC(), {0, 0, SCREEN_WIDTH, SCREEN_HEIGHT}, 0xFFFFFF);
    DrawBorder(buffer.GetMemDC());
    ExpectBorder(buffer.GetBitmap());
    // Without a title drawn over it, the border itself fills the strip: bitmap row 90 + 705 - 678
    // = 117.
    EXPECT_TRUE(SurfaceShows(buffer.GetBitmap(), TitleStrip, *top_bottom_, 414, 117));
    // A new Surface is black, so this checks that the page area was cleared from the white fill.
    EXPECT_TRUE(SurfaceShows(buffer.GetBitmap(), PageArea, platform::Surface(PageArea.w, PageArea.h), 0, 0));
}

TEST_F(Frames, BorderPiecesWithoutTheirBitmapStayBlack) {
    // Moving the global out makes the bitmap look as if it had not loaded. It goes back right
    // after the drawing, because the later tests share it.
    auto top_bottom = std::move(TopBottomBorder);
    OffscreenBuffer buffer(SCREEN_WIDTH, SCREEN_HEIGHT);
    platform::fill_rect(buffer.GetMemDC(), {0, 0, SCREEN_WIDTH, SCREEN_HEIGHT}, 0xFFFFFF);
    DrawBorder(buffer.GetMemDC());
    TopBottomBorder = std::move(top_bottom);
    const platform::Surface black(SCREEN_WIDTH, 90);
    EXPECT_TRUE(SurfaceShows(buffer.GetBitmap(), TopBorderStrip, black, 0, 0));
    EXPECT_TRUE(SurfaceShows(buffer.GetBitmap(), BottomBorderStrip, black, 0, 0));
    // A missing bitmap may affect its own pieces only, so the sides are still drawn.
    EXPECT_TRUE(SurfaceShows(buffer.GetBitmap(), LeftBorderColumn, *left_right_, 0, 0));
}

TEST_F(Frames, TitleTileTShowsRows40tTo40tPlus39) {
    auto real = std::move(Titles);
    platform::Surface titles(196, 2040);
    for (int y = 0; y < 2040; ++y) {
        // Each pixel holds its own row and column, so a tile off by a single pixel is found. Row
        // 280, column 5 is 0x11805.
        for (int x = 0; x < 196; ++x) titles.row(y)[x] = uint32_t(y) << 8 | uint32_t(x);
    }
    Titles = std::make_unique<platform::PackedSurface>(titles);
    // Tile 50 is the last one and ends at row 50 * 40 + 39 = 2039.
    for (int t : {0, 7, 49, 50}) {
        platform::Surface surface(SCREEN_WIDTH, SCREEN_HEIGHT);
        platform::Canvas canvas = platform::memory_canvas(surface);
        DrawTitleTile(canvas, t);
        EXPECT_TRUE(SurfaceShows(surface, TitleStrip, titles, 0, 40 * t)) << t;
        // This pixel lies just left of the strip and the next one just below it. Both must be
        // untouched.
        EXPECT_EQ(surface.pixel(413, 705), 0u);
        EXPECT_EQ(surface.pixel(414, 745), 0u);
    }
    Titles = std::move(real);
}

TEST_F(Frames, FullFrameShowsBorderAndTitleAndDropsWaitingInput) {
    CreateIntroOkButton(main_);
    // Three kinds of waiting input that must be dropped: a key, a character and a mouse press.
    platform::post_message(main_, platform::WM_KEYDOWN, platform::VK_DOWN, 0);
    platform::post_message(main_, platform::WM_CHAR, 'q', 0);
    platform::post_message(main_, platform::WM_LBUTTONDOWN, 0, platform::make_point_param(500, 400));
    // Not input, so it must survive. The check further down also takes it off the queue, so that
    // it can't create controls during a later test.
    platform::post_message(main_, WM_CREATECONTROLS, 0, 0);

    platform::Canvas canvas = platform::get_dc(main_);
    ComposeFullFrame(main_, canvas);
    platform::release_dc(main_, canvas);

    // Composing the frame also ends the intro: its button is destroyed, and the main window is
    // enabled and holds the focus.
    EXPECT_EQ(CommandButtons[0].hwnd, nullptr);
    EXPECT_TRUE(platform::is_window_enabled(main_));
    EXPECT_EQ(platform::get_focus(), main_);
    platform::Message message;
    // Asks for the key range without removing anything, so a message that is left over stays to be
    // seen.
    EXPECT_FALSE(platform::peek_message(message, main_, platform::WM_KEYFIRST, platform::WM_KEYLAST, false));
    EXPECT_FALSE(
        platform::peek_message(message, main_, platform::WM_MOUSEFIRST, platform::WM_MOUSELAST, false));
    // Other messages wait on.
    ASSERT_TRUE(platform::peek_message(message, main_, WM_CREATECONTROLS, WM_CREATECONTROLS, true));

    const platform::Surface& screen = platform::screen_surface();
    ExpectBorder(screen);
    // The title depends on the page shown, and each page's tile starts 40 rows after the one
    // before.
    EXPECT_TRUE(SurfaceShows(screen, TitleStrip, *titles_, 0, 40 * GetPageCounter().GetBookPageNumber()));
    EXPECT_TRUE(platform::save_png(screen, ShotPath("full_frame").c_str()));
}

TEST_F(Frames, FullFrameUnderTheControls) {
    CreateMainControls(main_);
    PumpMessages();
    platform::Canvas canvas = platform::get_dc(main_);
    ComposeFullFrame(main_, canvas);
    platform::release_dc(main_, canvas);
    // Lets the controls paint after the frame. The button's picture must then be on the screen and
    // not the frame's pixels.
    PumpMessages();
    EXPECT_TRUE(ScreenShows(CommandButtons[1].rect(), *ButtonUpBitmaps[1], 0, 0));
    EXPECT_TRUE(platform::save_png(platform::screen_surface(), ShotPath("full_frame_with_controls").c_str()));
}

// The intro as its geometry lays it down: the dot grid from (0, 0), a right band from (742, 158)
// and a bottom band from (290, 618) on grids of their own, the bottom band over the right one, the
// picture at (282, 150) over everything.
TEST_F(Frames, IntroScreenGeometry) {
    const auto dot = platform::load_bitmap("DotPattern");
    const auto picture = platform::load_bitmap("IntroScr");
    ASSERT_TRUE(dot && picture) << "intro bitmaps missing from the resources";
    ASSERT_EQ(dot->width(), 8);
    ASSERT_EQ(dot->height(), 8);
    ASSERT_EQ(picture->width(), 460);
    ASSERT_EQ(picture->height(), 468);
    // The bands can only be seen if the tile differs from itself moved by their offsets.
    bool shifted_differs = false;
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x)
            shifted_differs |= dot->pixel(x, y) != dot->pixel((x + 2) % 8, (y + 2) % 8);
    }
    ASSERT_TRUE(shifted_differs);

    platform::Surface surface(SCREEN_WIDTH, SCREEN_HEIGHT);
    platform::Canvas canvas = platform::memory_canvas(surface);
    // The constructor does the drawing, so a temporary is enough. The braces matter:
    // IntroScreen(canvas); would declare a new variable called canvas.
    IntroScreen{canvas};

    const Rect picture_rect{282, 150, 460, 468};
    const Rect right_band{742, 158, 8, 58 * 8};
    const Rect bottom_band{290, 618, 57 * 8, 8};
    int mismatches = 0;
    for (int y = 0; y < SCREEN_HEIGHT; ++y) {
        for (int x = 0; x < SCREEN_WIDTH; ++x) {
            uint32_t want;
            // The areas are tested from the topmost down, the reverse of the painting order. The
            // bands overlap at x 742 to 745, y 618 to 621, where the bottom one must win.
            if (picture_rect.contains({x, y})) {
                want = picture->pixel(x - 282, y - 150);
            } else if (bottom_band.contains({x, y})) {
                want = dot->pixel((x - 290) % 8, (y - 618) % 8);
            } else if (right_band.contains({x, y})) {
                want = dot->pixel((x - 742) % 8, (y - 158) % 8);
            } else {
                want = dot->pixel(x % 8, y % 8);
            }
            // The top byte is no part of the color and is masked off. Every mismatch is counted,
            // but only the first five are reported one by one.
            if ((surface.pixel(x, y) & 0xFFFFFF) != (want & 0xFFFFFF) && mismatches++ < 5) {
                ADD_FAILURE() << "intro pixel (" << x << ", " << y << ")";
            }
        }
    }
    EXPECT_EQ(mismatches, 0);
    EXPECT_EQ(right_band.y + right_band.h - 8, 614);    // the last tile of the right band
    EXPECT_EQ(bottom_band.x + bottom_band.w - 8, 738);  // the last tile of the bottom band

    // Draws the intro again on the real window. This part only makes the screenshot, with the OK
    // button in place.
    platform::Canvas window_canvas = platform::get_dc(main_);
    IntroScreen{window_canvas};
    platform::release_dc(main_, window_canvas);
    CreateIntroOkButton(main_);
    PumpMessages();
    EXPECT_TRUE(platform::save_png(platform::screen_surface(), ShotPath("intro").c_str()));
}

}  // namespace
