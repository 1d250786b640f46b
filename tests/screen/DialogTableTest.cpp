// The dialog tables as built for the window system (twice the table values, in pixels) and the
// font size tables.
#include <gtest/gtest.h>

#include "screen/Dialogs.h"
#include "screen/Fonts.h"

namespace {

using platform::Rect;

TEST(DialogTemplate, DialogsAreTwiceTheirTableSize) {
    // In the order of the dialog indexes 0 to 3. Left and top are 0 because the position on the
    // screen is not part of the template.
    const Rect sizes[] = {{0, 0, 360, 360}, {0, 0, 312, 290}, {0, 0, 312, 290}, {0, 0, 1024, 768}};
    for (int index = 0; index < 4; ++index) {
        const auto block = BuildDialogTemplate(index);
        ASSERT_TRUE(block) << index;
        EXPECT_EQ(block->rect, sizes[index]) << index;
        // view() must give the same size and as many controls as the block it is made from.
        EXPECT_EQ(block->view().rect, sizes[index]);
        EXPECT_EQ(block->view().controls.size(), block->controls.size());
    }
}

// Control rectangles are relative to the dialog's top left corner. The dialog tests add the
// dialog's position to these same numbers to find where to click, so a moved button must be
// changed in both places.
TEST(DialogTemplate, ControlsInPixels) {
    struct Case {
        int dialog;
        size_t row;
        int id;
        Rect rect;
    };
    const Case cases[] = {
        {0, 0, 1, {114, 296, 128, 50}}, {1, 0, 6, {20, 226, 128, 50}},  {1, 1, 7, {164, 226, 128, 50}},
        {2, 0, 1, {90, 226, 128, 50}},  {3, 0, 1, {450, 696, 124, 52}},
    };
    // Exact counts, so an extra control is noticed even though `cases` would not list it.
    const size_t counts[] = {1, 2, 1, 1};
    for (int index = 0; index < 4; ++index)
        EXPECT_EQ(BuildDialogTemplate(index)->controls.size(), counts[index]);
    for (const Case& c : cases) {
        const auto block = BuildDialogTemplate(c.dialog);
        ASSERT_GT(block->controls.size(), c.row);
        EXPECT_EQ(block->controls[c.row].id, c.id) << c.dialog;
        EXPECT_EQ(block->controls[c.row].rect, c.rect) << c.dialog;
    }
}

TEST(DialogTemplate, EveryDialogIsAPlainPopupOfPictureButtons) {
    for (const DialogHeader& header : DialogHeaders) EXPECT_EQ(header.style, platform::WS_POPUP);
    for (const auto& table : DialogItemTables) {
        for (const DialogItem& item : table) EXPECT_EQ(item.style, 0x1000000Bu);
    }
}

// The valid indexes are 0 to 3, and both neighbours must give an empty result. RunDialog's failure
// test relies on index 4 being refused.
TEST(DialogTemplate, NoDialogOutsideTheTable) {
    EXPECT_FALSE(BuildDialogTemplate(-1));
    EXPECT_FALSE(BuildDialogTemplate(4));
}

// The height is points * 96 / 72, rounded and made negative: 2 points are 2.67 pixels and give -3.
// As in the Windows font API, a negative height means that of the characters, not of the whole
// cell.
TEST(Fonts, PointToHeightRoundsToTheNearestPixelAt96Dpi) {
    const int expected[] = {-11, -13, -15, -16, -24, -32, -48};
    // PointToHeight is indexed by the point size itself, not by its position in PointSizes.
    for (size_t i = 0; i < PointSizes.size(); ++i)
        EXPECT_EQ(PointToHeight[PointSizes[i]], expected[i]) << PointSizes[i];
    EXPECT_EQ(PointToHeight[0], 0);
    EXPECT_EQ(PointToHeight[1], -1);  // 1.33
    EXPECT_EQ(PointToHeight[2], -3);  // 2.67
    EXPECT_EQ(PointToHeight[72], -96);
}

TEST(Fonts, EntriesOutsideTheSetHaveNoFont) {
    FontSet set("arial");
    // An entry number just below the range and one just above it must give null and not read
    // outside the set.
    EXPECT_EQ(set.GetFont(-1), nullptr);
    EXPECT_EQ(set.GetFont(7), nullptr);
}

}  // namespace
