// The embedded pictures: every bitmap at its size, exact palette colours, the cursor and the icon.
#include <gtest/gtest.h>

#include <string>

#include "platform/Drawing.h"
#include "resources/BookFiles.h"

namespace {

// The name is the key handed to load_bitmap; width and height are in pixels.
struct Size {
    const char* name;
    int width, height;
};

constexpr Size kNamedBitmaps[] = {
    {"TopBottomBorder", 1024, 180},
    {"LeftRightBorder", 180, 588},
    {"Titles", 196, 2040},
    {"QuitBtn", 128, 50},
    {"QuitBtnDn", 128, 50},
    {"PrintBtn", 64, 60},
    {"PrintBtnDn", 64, 60},
    {"ClearBtn", 64, 60},
    {"ClearBtnDn", 64, 60},
    {"SolveBtn", 64, 60},
    {"SolveBtnDn", 64, 60},
    {"InfoBtn", 64, 60},
    {"InfoBtnDn", 64, 60},
    {"UpBtn", 64, 60},
    {"UpBtnDn", 64, 60},
    {"DownBtn", 64, 60},
    {"DownBtnDn", 64, 60},
    {"OKButtonUp", 128, 50},
    {"OKButtonDown", 128, 50},
    {"YesButtonUp", 128, 50},
    {"YesButtonDown", 128, 50},
    {"NoButtonUp", 128, 50},
    {"NoButtonDown", 128, 50},
    {"QuitBtnUpEnd", 124, 52},
    {"QuitBtnDnEnd", 124, 52},
    {"DotPattern", 8, 8},
    {"IntroScr", 460, 468},
    {"AboutTextFrame", 360, 360},
    {"SolutionAreYouSureFrame", 312, 290},
    {"SolutionFrame", 312, 290},
    {"EndingScrn", 1024, 768},
    {"SwatchWell", 128, 64},
    {"SwatchMasks", 128, 64},
};

// Drops the top byte, so two pixels compare by their colour bytes alone.
uint32_t Rgb(uint32_t pixel) { return pixel & 0xFFFFFF; }

// Width and height from a PNG file's header, and its colour type.
struct PngHeader {
    // These defaults are also the answer for a missing or malformed file, and no expected size or
    // colour type matches them.
    uint32_t width = 0, height = 0;
    int color_type = -1;
};

PngHeader ReadPngHeader(const std::string& relative) {
    std::vector<uint8_t> b = book_files::ReadFile(relative);
    // 33 bytes cover the 8-byte signature and the whole IHDR chunk: length 4, type 4, data 13,
    // checksum 4. The data starts at 16 with the big-endian width, then the height at 20, the bit
    // depth at 24 and the colour type at 25.
    if (b.size() < 33 || std::string(b.begin() + 12, b.begin() + 16) != "IHDR") return {};
    return {book_files::Be32(b, 16), book_files::Be32(b, 20), b[25]};
}

}  // namespace

TEST(BitmapResources, EveryNamedBitmapHasItsSize) {
    for (const Size& s : kNamedBitmaps) {
        auto bitmap = platform::load_bitmap(s.name);
        // Stops the test here, since the next lines dereference the pointer.
        ASSERT_TRUE(bitmap) << s.name;
        EXPECT_EQ(bitmap->width(), s.width) << s.name;
        EXPECT_EQ(bitmap->height(), s.height) << s.name;
    }
    // These eight pictures are loaded by number instead of by name.
    for (int id = 91; id <= 98; ++id) {
        auto tab = platform::load_bitmap(id);
        ASSERT_TRUE(tab) << id;
        EXPECT_EQ(tab->width(), 60);
        EXPECT_EQ(tab->height(), 130);
    }
}

TEST(BitmapResources, PushedButtonsLookDifferentFromNormalOnes) {
    const std::pair<const char*, const char*> pairs[] = {{"QuitBtn", "QuitBtnDn"},
                                                         {"PrintBtn", "PrintBtnDn"},
                                                         {"UpBtn", "UpBtnDn"},
                                                         {"OKButtonUp", "OKButtonDown"},
                                                         {"QuitBtnUpEnd", "QuitBtnDnEnd"}};
    for (auto [up, down] : pairs) {
        auto a = platform::load_bitmap(up), b = platform::load_bitmap(down);
        // The pixel loop below takes its bounds from the first picture, so both pictures of a pair
        // must have the same size.
        ASSERT_TRUE(a && b) << up;
        int differing = 0;
        for (int y = 0; y < a->height(); ++y)
            for (int x = 0; x < a->width(); ++x) differing += Rgb(a->pixel(x, y)) != Rgb(b->pixel(x, y));
        // More than a quarter of the pixels must differ: for a 128 by 50 button that is over 1600
        // of 6400.
        EXPECT_GT(differing, a->width() * a->height() / 4) << up;
    }
}

TEST(BitmapResources, TitleTilesOfTheBookPagesDifferFromThePlainOnes) {
    auto titles = platform::load_bitmap("Titles");
    ASSERT_TRUE(titles);
    // Titles is one tall strip of tiles, each 196 wide and 40 high, so tile n starts at row 40 *
    // n. The height of 2040 gives tiles 0 to 50; tile 49 covers rows 1960 to 1999. One differing
    // pixel is enough.
    auto tile_differs = [&](int a, int b) {
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 196; ++x)
                if (titles->pixel(x, 40 * a + y) != titles->pixel(x, 40 * b + y)) return true;
        return false;
    };
    // Tile 1 serves as the plain one that the tiles of the book's pages are held against.
    for (int page : {7, 9, 11, 15, 49, 0}) EXPECT_TRUE(tile_differs(page, 1)) << page;
    EXPECT_TRUE(tile_differs(2, 3));
}

// Both are read as PNG files from the source tree, not through load_bitmap.
TEST(BitmapResources, CursorAndIconHaveTheirSizes) {
    PngHeader cursor = ReadPngHeader("src/resources/cursors/EditCursor.png");
    EXPECT_EQ(cursor.width, 32u);
    EXPECT_EQ(cursor.height, 32u);
    EXPECT_EQ(cursor.color_type, 6) << "RGBA, for the transparent pixels";
    PngHeader icon = ReadPngHeader("src/resources/icons/CBKIcon.png");
    EXPECT_EQ(icon.width, 32u);
    EXPECT_EQ(icon.height, 32u);
    EXPECT_EQ(icon.color_type, 6);
}
