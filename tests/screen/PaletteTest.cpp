// The palette selection and its color index, which image and half each control draws, and the
// swatch pictures tinted from one shape, pixel for pixel the pictures drawn one per colour.
#include <gtest/gtest.h>

#include "pages/PageColors.h"
#include "platform/Window.h"
#include "screen/Buttons.h"
#include "screen/GeneratedImages.h"
#include "screen/Palette.h"
#include "screen/PaletteSwatch.h"
#include "screen/SwatchDigests.h"

namespace {

using namespace screen_test;

// The program's initial selection; every test leaves the palette as it found it.
void RestoreInitialSelection() {
    OnPaletteCommand(2001);
    OnPaletteCommand(2008);
}

TEST(Palette, StartsWithTheSecondGroupAndItsFirstSwatch) {
    EXPECT_EQ(SelectedTab, 2001);
    EXPECT_EQ(GroupBase, 28);
    EXPECT_EQ(SelectedSwatch, 2008);
    EXPECT_EQ(CurrentColor, 29);
}

TEST(Palette, TabAndSwatchGiveTheColorIndex) {
    struct Case {
        int tab, swatch, color;
    };
    const Case cases[] = {
        {2000, 2008, 1}, {2007, 2035, 224}, {2000, 2035, 28}, {2001, 2008, 29}, {2003, 2020, 97}};
    for (const Case& c : cases) {
        OnPaletteCommand(c.tab);
        OnPaletteCommand(c.swatch);
        EXPECT_EQ(CurrentColor, c.color) << c.tab << " " << c.swatch;
        EXPECT_EQ(GroupBase, (c.tab - 2000) * 28);
    }
    RestoreInitialSelection();
}

TEST(Palette, ATabKeepsTheSwatchPositionForTheNewGroup) {
    OnPaletteCommand(2010);
    OnPaletteCommand(2005);
    EXPECT_EQ(SelectedSwatch, 2010);
    EXPECT_EQ(CurrentColor, 5 * 28 + 3);
    OnPaletteCommand(2005);  // the same tab again changes nothing
    EXPECT_EQ(CurrentColor, 5 * 28 + 3);
    RestoreInitialSelection();
}

TEST(Palette, OtherIdsChangeNothing) {
    for (int id : {1999, 2036, 1008}) EXPECT_EQ(OnPaletteCommand(id), 0);
    EXPECT_EQ(SelectedTab, 2001);
    EXPECT_EQ(SelectedSwatch, 2008);
    EXPECT_EQ(CurrentColor, 29);
}

// Draws control `id` of size w x h with the given state into a surface of its own and returns
// the colour at its centre.
class ControlDrawing : public ::testing::Test {
  protected:
    void SetUp() override {
        LoadSwatchArt();
        for (int t = 0; t < 8; ++t)
            TabBitmaps[t] = Packed(*Halves(60, 130, true, TabColor(t, false), TabColor(t, true)));
        for (size_t row = kIntroOkRow + 1; row < CommandButtons.size(); ++row) {
            ButtonUpBitmaps[row] = Packed(*Filled(64, 60, ButtonColor(int(row), false)));
            ButtonDownBitmaps[row] = Packed(*Filled(64, 60, ButtonColor(int(row), true)));
        }
    }
    void TearDown() override {
        DeleteControlImages();
        RestoreInitialSelection();
    }

    static platform::Surface DrawControl(int id, int w, int h, uint32_t state) {
        platform::Surface surface(w, h);
        platform::Canvas canvas = platform::memory_canvas(surface);
        platform::DrawItem item;
        item.ctl_id = id;
        item.item_state = state;
        item.canvas = &canvas;
        item.rect = {0, 0, w, h};
        EXPECT_EQ(OnDrawItem(&item), 1);
        return surface;
    }

    static uint32_t Draw(int id, int w, int h, uint32_t state) {
        const platform::Surface surface = DrawControl(id, w, h, state);
        // The whole control is one half of one image.
        EXPECT_EQ(surface.pixel(0, 0), surface.pixel(w - 1, h - 1));
        return surface.pixel(w / 2, h / 2);
    }

    // Swatch `id` drawn in `state` shows the plain or the lit half of the picture of `color`.
    static ::testing::AssertionResult DrawsSwatch(int id, uint32_t state, int color, bool lit) {
        const platform::Surface drawn = DrawControl(id, 64, 64, state);
        const auto picture = SwatchPicture(color);
        if (!picture) return ::testing::AssertionFailure() << "no swatch layers";
        for (int y = 0; y < 64; ++y) {
            for (int x = 0; x < 64; ++x) {
                if (drawn.pixel(x, y) != picture->pixel(x + (lit ? 64 : 0), y))
                    return ::testing::AssertionFailure()
                           << "swatch " << id << " differs at " << x << "," << y << " from the "
                           << (lit ? "lit" : "plain") << " half of color " << color;
            }
        }
        return ::testing::AssertionSuccess();
    }
};

TEST_F(ControlDrawing, SwatchesShowTheSelectedGroupAndLightUpWhenChosenOrFocused) {
    // At start group 1: swatch 2008 shows color 29 lit (selected), 2009 shows 30 plain.
    EXPECT_TRUE(DrawsSwatch(2008, 0, 29, true));
    EXPECT_TRUE(DrawsSwatch(2009, 0, 30, false));
    EXPECT_TRUE(DrawsSwatch(2009, platform::ODS_FOCUS, 30, true));
    EXPECT_TRUE(DrawsSwatch(2009, platform::ODS_SELECTED, 30, false));  // pushed looks the same
    EXPECT_TRUE(DrawsSwatch(2035, 0, 56, false));

    OnPaletteCommand(2007);
    OnPaletteCommand(2035);
    EXPECT_TRUE(DrawsSwatch(2035, 0, 224, true));
    EXPECT_TRUE(DrawsSwatch(2008, 0, 197, false));
}

uint64_t Fnv1a(const platform::Surface& picture) {
    uint64_t hash = 0xcbf29ce484222325ULL;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            for (int shift : {16, 8, 0})
                hash = (hash ^ ((picture.pixel(x, y) >> shift) & 0xFF)) * 0x100000001b3ULL;
        }
    }
    return hash;
}

TEST_F(ControlDrawing, EverySwatchPictureIsThePictureDrawnForItsColor) {
    for (int color = 1; color <= 224; ++color) {
        const auto picture = SwatchPicture(color);
        ASSERT_TRUE(picture);
        EXPECT_EQ(Fnv1a(*picture), kSwatchPictureDigests[color - 1]) << "color " << color;
    }
}

TEST_F(ControlDrawing, EverySwatchShowsItsPageColourExactly) {
    for (int c = 1; c <= 224; ++c) {
        const auto swatch = SwatchPicture(c);
        ASSERT_TRUE(swatch);
        // The paint blob of both halves, a disc of radius 16 around its middle, is the colour itself.
        for (int half : {0, 64}) {
            for (int dy = -16; dy <= 16; ++dy) {
                for (int dx = -16; dx <= 16; ++dx) {
                    if (dx * dx + dy * dy > 256) continue;
                    ASSERT_EQ(swatch->pixel(half + 32 + dx, 32 + dy), PageColors[c])
                        << "color " << c << " at " << half + 32 + dx << "," << 32 + dy;
                }
            }
        }
        // The highlighted half shows a selection ring where the normal half shows none.
        int differing = 0;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) differing += swatch->pixel(x, y) != swatch->pixel(x + 64, y);
        EXPECT_GT(differing, 300) << c;
    }
}

TEST_F(ControlDrawing, WithoutTheSwatchLayersASwatchDrawsNothing) {
    DeleteSwatchArt();
    EXPECT_EQ(SwatchPicture(29), nullptr);
    const platform::Surface drawn = DrawControl(2008, 64, 64, 0);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) ASSERT_EQ(drawn.pixel(x, y), 0u) << x << "," << y;
    }
}

TEST_F(ControlDrawing, TabsLightUpWhenChosenOrFocused) {
    EXPECT_EQ(Draw(2001, 60, 65, 0), TabColor(1, true));
    EXPECT_EQ(Draw(2000, 60, 65, 0), TabColor(0, false));
    EXPECT_EQ(Draw(2000, 60, 65, platform::ODS_FOCUS), TabColor(0, true));
    EXPECT_EQ(Draw(2000, 60, 65, platform::ODS_SELECTED), TabColor(0, false));
    OnPaletteCommand(2006);
    EXPECT_EQ(Draw(2006, 60, 65, 0), TabColor(6, true));
    EXPECT_EQ(Draw(2001, 60, 65, 0), TabColor(1, false));
}

TEST_F(ControlDrawing, CommandButtonsShowTheirPushedImageWhilePushed) {
    for (int row = kIntroOkRow + 1; row < int(CommandButtons.size()); ++row) {
        const int id = CommandButtons[row].id;
        EXPECT_EQ(Draw(id, 64, 60, 0), ButtonColor(row, false)) << id;
        EXPECT_EQ(Draw(id, 64, 60, platform::ODS_SELECTED), ButtonColor(row, true)) << id;
        EXPECT_EQ(Draw(id, 64, 60, platform::ODS_FOCUS), ButtonColor(row, false)) << id;
    }
}

TEST_F(ControlDrawing, AMissingImageDrawsNothing) {
    DeleteControlImages();
    platform::Surface surface(64, 64);
    platform::Canvas canvas = platform::memory_canvas(surface);
    platform::DrawItem item{2010, 0, nullptr, &canvas, {0, 0, 64, 64}};
    EXPECT_EQ(OnDrawItem(&item), 1);
    EXPECT_EQ(surface.pixel(32, 32), 0u);
}

}  // namespace
