// The fixed geometry: ids in row order, the swatches' U around the page, and controls that
// neither overlap one another nor leave the screen.
#include <gtest/gtest.h>

#include <vector>

#include "screen/ScreenLayout.h"

namespace {

using platform::Rect;

// Rectangles that merely share an edge have an empty intersection, so neighbours that touch do not
// count as overlapping.
bool Overlap(const Rect& a, const Rect& b) { return !a.intersect(b).empty(); }
// Clipping to outer must leave inner unchanged; if even one column sticks out, the intersection is
// smaller and compares unequal. The order of the arguments matters.
bool Inside(const Rect& outer, const Rect& inner) { return outer.intersect(inner) == inner; }

TEST(ScreenLayout, RegionsTileTheScreenAroundThePage) {
    const Rect screen{0, 0, SCREEN_WIDTH, SCREEN_HEIGHT};
    const std::vector<Rect> pieces{TopBorderStrip, BottomBorderStrip, LeftBorderColumn, RightBorderColumn,
                                   PageArea};
    int area = 0;
    for (size_t i = 0; i < pieces.size(); ++i) {
        EXPECT_TRUE(Inside(screen, pieces[i])) << i;
        area += pieces[i].w * pieces[i].h;
        // Starting at i + 1 tests each pair once and no piece against itself.
        for (size_t j = i + 1; j < pieces.size(); ++j)
            EXPECT_FALSE(Overlap(pieces[i], pieces[j])) << i << "," << j;
    }
    // The pieces lie inside the screen and do not overlap, so an area sum equal to the screen's
    // also proves that no gap is left between them.
    EXPECT_EQ(area, SCREEN_WIDTH * SCREEN_HEIGHT);
    // The title strip is a part of the bottom border, not a piece of its own; listed among the
    // pieces it would be counted twice.
    EXPECT_TRUE(Inside(BottomBorderStrip, TitleStrip));
}

TEST(ScreenLayout, IdsFollowTheRows) {
    // Row 0 breaks the sequence with 1008; from row 1 on the id is 1000 plus the row.
    const int command_ids[] = {1008, 1001, 1002, 1003, 1004, 1005, 1006, 1007};
    for (size_t row = 0; row < CommandButtons.size(); ++row)
        EXPECT_EQ(CommandButtons[row].id, command_ids[row]);
    for (size_t row = 0; row < PaletteTabs.size(); ++row) EXPECT_EQ(PaletteTabs[row].id, 2000 + int(row));
    // Swatch ids follow directly on the eight tab ids, so tabs and swatches together fill 2000 to
    // 2035 without a gap.
    for (size_t row = 0; row < PaletteSwatches.size(); ++row)
        EXPECT_EQ(PaletteSwatches[row].id, 2008 + int(row));
}

TEST(ScreenLayout, ControlRectangles) {
    struct Case {
        const ButtonSlot& slot;
        Rect rect;
    };
    // The tabs stand in two runs of four with a step of 74, so the first and last of each run fix
    // the rest: 154 + 3 * 74 = 376 and 589 + 3 * 74 = 811.
    const Case cases[] = {
        {CommandButtons[0], {450, 538, 128, 50}}, {CommandButtons[1], {13, 20, 128, 50}},
        {CommandButtons[2], {885, 15, 64, 60}},   {CommandButtons[5], {951, 15, 64, 60}},
        {CommandButtons[6], {350, 694, 64, 60}},  {CommandButtons[7], {609, 694, 64, 60}},
        {PaletteTabs[0], {154, 9, 60, 65}},       {PaletteTabs[3], {376, 9, 60, 65}},
        {PaletteTabs[4], {589, 9, 60, 65}},       {PaletteTabs[7], {811, 9, 60, 65}},
    };
    for (const Case& c : cases) EXPECT_EQ(c.slot.rect(), c.rect) << c.slot.id;
}

// Down the left column to the corner, along the bottom on both sides of Up, title and Down to the
// other corner, up the right column.
TEST(ScreenLayout, SwatchesFormAU) {
    // A step of 65 leaves one free pixel between swatches of 64. Row 9 lands at y 109 + 585 = 694,
    // the lower left corner, which the bottom run continues at x 80.
    for (int k = 0; k < 10; ++k) EXPECT_EQ(PaletteSwatches[k].rect(), (Rect{15, 109 + 65 * k, 64, 64})) << k;
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(PaletteSwatches[10 + k].rect(), (Rect{80 + 65 * k, 694, 64, 64})) << k;
    // Row 18 ends this run at x 689 + 260 = 949, the lower right corner, so the right column
    // starts one step higher, at y 629.
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(PaletteSwatches[14 + k].rect(), (Rect{689 + 65 * k, 694, 64, 64})) << k;
    // The last swatch, row 27, reaches y 629 - 520 = 109, level with row 0 across the page.
    for (int k = 0; k < 9; ++k)
        EXPECT_EQ(PaletteSwatches[19 + k].rect(), (Rect{949, 629 - 65 * k, 64, 64})) << k;
    // Up and Down stand between the two bottom runs.
    EXPECT_LT(PaletteSwatches[13].x + 64, CommandButtons[6].x);
    // Adding 63 gives the button's last column, 609 + 63 = 672; the next swatch begins at 689.
    EXPECT_GT(PaletteSwatches[14].x, CommandButtons[7].x + 63);
}

TEST(ScreenLayout, MainScreenControlsStayOnTheBorderApart) {
    std::vector<const ButtonSlot*> controls;
    // Row 0 is the intro's OK button, which does not belong to the border and has a test of its
    // own below.
    for (size_t row = 1; row < CommandButtons.size(); ++row) controls.push_back(&CommandButtons[row]);
    for (const ButtonSlot& slot : PaletteTabs) controls.push_back(&slot);
    for (const ButtonSlot& slot : PaletteSwatches) controls.push_back(&slot);
    // Seven command buttons, eight tabs and 28 swatches.
    ASSERT_EQ(controls.size(), 43u);
    const Rect screen{0, 0, SCREEN_WIDTH, SCREEN_HEIGHT};
    for (size_t i = 0; i < controls.size(); ++i) {
        const Rect r = controls[i]->rect();
        EXPECT_TRUE(Inside(screen, r)) << controls[i]->id;
        EXPECT_FALSE(Overlap(r, PageArea)) << controls[i]->id;
        for (size_t j = i + 1; j < controls.size(); ++j) {
            EXPECT_FALSE(Overlap(r, controls[j]->rect())) << controls[i]->id << " and " << controls[j]->id;
        }
    }
    // Only the title strip's last column lies under the Down button.
    EXPECT_EQ(TitleStrip.intersect(CommandButtons[7].rect()), (Rect{609, 705, 1, 40}));
    // Up covers columns 350 to 413, so the title strip has to begin to the right of them.
    EXPECT_FALSE(Overlap(TitleStrip, CommandButtons[6].rect()));
}

TEST(ScreenLayout, IntroOkButtonSitsOnTheIntroPicture) {
    // The button spans x 450 to 577 and y 538 to 587, within the picture's 282 to 741 and 150 to
    // 617.
    EXPECT_TRUE(Inside(Rect{282, 150, 460, 468}, CommandButtons[0].rect()));
}

}  // namespace
