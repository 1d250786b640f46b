// Resources decode to what their type promises; fonts resolve and draw inside their rectangle.
#include <gtest/gtest.h>

#include <string>

#include "WindowFixture.h"
#include "platform/Cursor.h"
#include "platform/Resources.h"
#include "resources/ResourceTable.h"

namespace testing_platform {
namespace {

using namespace platform;

// Walks the program's resource table to check lookup and decoding, then checks cursors and text
// drawing. Bitmaps and cursors are picked out of the table by their type, so a new entry of either
// kind is tested without a change here. Names and numbers that are not in the table must give an
// empty result or null.
TEST(ResourceTest, MissingResourcesAreNone) {
    EXPECT_TRUE(find_resource("BITMAP", "NoSuchBitmap").empty());
    EXPECT_TRUE(find_resource("WAVE", 9999).empty());
    EXPECT_EQ(load_bitmap("NoSuchBitmap"), nullptr);
    EXPECT_EQ(load_bitmap(9999), nullptr);
}

TEST(ResourceTest, EveryBitmapDecodesAndIsFoundByItsName) {
    for (const resources::Entry& entry : resources::all_entries()) {
        EXPECT_EQ(find_resource(entry.type, entry.name).size(), entry.size) << entry.name;
        if (std::string(entry.type) != "BITMAP") continue;
        auto bitmap = load_bitmap(entry.name);
        // Stops at the first bitmap that fails to decode, because the next line dereferences it.
        ASSERT_NE(bitmap, nullptr) << entry.name;
        EXPECT_GT(bitmap->width(), 0);
    }
}

using CursorTest = WindowTest;

TEST_F(CursorTest, SystemCursorsAndResourceCursorsShowAndSwap) {
    Cursor* arrow = load_cursor(SystemCursor::Arrow);
    Cursor* wait = load_cursor(SystemCursor::Wait);
    ASSERT_NE(arrow, nullptr);
    ASSERT_NE(wait, nullptr);
    // Loading a system cursor again must give the same pointer, not a second cursor.
    EXPECT_EQ(load_cursor(SystemCursor::Arrow), arrow);
    set_cursor(arrow);
    EXPECT_EQ(set_cursor(wait), arrow);
    EXPECT_EQ(current_cursor(), wait);
    EXPECT_EQ(load_cursor("NoSuchCursor"), nullptr);
    for (const resources::Entry& entry : resources::all_entries()) {
        if (std::string(entry.type) != "CURSOR") continue;
        Cursor* cursor = load_cursor(entry.name);
        EXPECT_NE(cursor, nullptr) << entry.name;
        set_cursor(cursor);
        // Destroyed while it is the current one. Before the first resource cursor the wait cursor
        // was showing, so the arrow expected below is a fixed fallback, not the previous cursor.
        destroy_cursor(cursor);
        EXPECT_EQ(current_cursor(), arrow);  // a destroyed cursor is not left showing
    }
}

TEST(TextTest, FacesResolveAndTextStaysInItsRectangle) {
    FontPtr plain = create_font("arial", -16);
    FontPtr bold = create_font("arial bold", -16);
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(bold, nullptr);
    int short_width = text_width(plain.get(), "Hello");
    EXPECT_GT(short_width, 20);
    EXPECT_GT(text_width(plain.get(), "Hello Hello"), short_width);
    EXPECT_GT(text_width(bold.get(), "Hello"), short_width);

    Surface surface(120, 40);
    Canvas canvas = memory_canvas(surface);
    // White on a black surface: a pixel that is not zero was touched by the text.
    canvas.text_color = rgb(255, 255, 255);
    draw_text(canvas, plain.get(), "Wide text that does not fit", {10, 10, 60, 20}, TextAlign::Left);
    int lit = 0;
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 120; ++x) {
            // The rectangle is x, y, width, height, so it covers columns 10 to 69 and rows 10 to
            // 29.
            bool inside = x >= 10 && x < 70 && y >= 10 && y < 30;
            if (surface.pixel(x, y) != 0) {
                ++lit;
                EXPECT_TRUE(inside) << x << "," << y;
            }
        }
    }
    // Without this, text that drew nothing would pass the check above.
    EXPECT_GT(lit, 50);
}

}  // namespace
}  // namespace testing_platform
