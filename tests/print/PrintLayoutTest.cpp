/*
 * Checks where PlaceOnSheet puts the top image and the page below it on sheets of several sizes.
 * The call reads the image sizes from its two rectangles and overwrites them with the placement,
 * so each test refills them through PageSizes first. In these rectangles right and bottom hold a
 * width and a height, not edges.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PrintTestFolder.h"
#include "print/PrintLayout.h"

namespace {

struct Placement {
    int xPage, yPage;
    RECT top, page;  // left, top, width, height
    int height;      // of the pair before each part is cut down
};

// The two sheets measured by hand, and A4 at 300 dpi in both orientations.
constexpr Placement Placements[] = {
    {4000, 3000, {500, 455, 3000, 170}, {500, 625, 3000, 1919}, 2090},
    {3000, 4000, {375, 1216, 2250, 127}, {375, 1343, 2250, 1439}, 1567},
    {3508, 2479, {438, 323, 2631, 149}, {438, 472, 2631, 1682}, 1832},
    {2479, 3508, {310, 1106, 1859, 105}, {310, 1211, 1859, 1189}, 1295},
};

// The images stand for 844 x 540 and 844 x 48 pixels, together 844 x 588. The page comes first in
// the argument order, here and in PlaceOnSheet.
void PageSizes(RECT& page, RECT& top) {
    page = {0, 0, 844, 540};
    top = {0, 0, 844, 48};
}

void ExpectRect(const RECT& actual, const RECT& expected) {
    EXPECT_EQ(actual.left, expected.left);
    EXPECT_EQ(actual.top, expected.top);
    EXPECT_EQ(actual.right, expected.right);
    EXPECT_EQ(actual.bottom, expected.bottom);
}

class PrintLayoutTest : public print_test::FolderTest {};

// On the 4000 x 3000 sheet the width is three quarters, 3000, which leaves 500 at the left. The
// pair is 588 * 3000 / 844 = 2090 high, and (3000 - 2090) / 2 = 455 centres it.
TEST_F(PrintLayoutTest, PlacesTopImageAndPageOnTheSheet) {
    for (const Placement& p : Placements) {
        SCOPED_TRACE(std::to_string(p.xPage) + " x " + std::to_string(p.yPage));
        RECT page, top;
        PageSizes(page, top);
        PlaceOnSheet(p.xPage, p.yPage, page, top);
        ExpectRect(top, p.top);
        ExpectRect(page, p.page);
        // The page starts right below the top image, and both share one width.
        EXPECT_EQ(page.top, top.top + top.bottom);
        EXPECT_EQ(page.right, top.right);
    }
}

// Each part is its share of the pair's height, rounded down: 2090 * 48 / 588 gives 170 and 2090 *
// 540 / 588 gives 1919, together 2089.
TEST_F(PrintLayoutTest, HeightsCutDownApartMayLoseOnePixel) {
    for (const Placement& p : Placements) {
        RECT page, top;
        PageSizes(page, top);
        PlaceOnSheet(p.xPage, p.yPage, page, top);
        const int together = top.bottom + page.bottom;
        EXPECT_TRUE(together == p.height || together == p.height - 1) << together << " for " << p.height;
    }
    RECT page, top;
    PageSizes(page, top);
    PlaceOnSheet(4000, 3000, page, top);
    EXPECT_EQ(top.bottom + page.bottom, 2089);  // one less than the 2090 of the pair
}

TEST_F(PrintLayoutTest, LogsThePlacement) {
    RECT page, top;
    PageSizes(page, top);
    PlaceOnSheet(4000, 3000, page, top);
    const std::vector<std::string> expected = {
        "rcBMP.left 500  top 455  right 3000  bottom 2090",
        "rcBMPTop-> left 500 top 455 right 3000 bottom 170 ",
        "rcBMPBottom-> left 500 top 625 right 3000 bottom 1919 ",
        "totalHeight 588",
        "rcBMP left 500 top 455 right 3000 bottom 2090 ",
    };
    EXPECT_EQ(LogMessages(), expected);
}

// Zero sizes leave no ratio to scale by, so both rectangles must come back as zeros.
TEST_F(PrintLayoutTest, EmptyImagesAreLeftAlone) {
    RECT page{0, 0, 0, 0}, top{0, 0, 0, 0};
    PlaceOnSheet(4000, 3000, page, top);
    ExpectRect(page, {0, 0, 0, 0});
    ExpectRect(top, {0, 0, 0, 0});
}

}  // namespace
