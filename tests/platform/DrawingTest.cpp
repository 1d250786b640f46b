// Pixel operations: device-independent images 1:1 and stretched, copies and fills with clipping.
#include <gtest/gtest.h>

#include <vector>

#include "platform/Drawing.h"

namespace {

using namespace platform;

// A bottom-up DIB of the given depth whose picture pixel (x, y) has colour `color_at(x, y)`.
struct TestDib {
    BITMAPINFOHEADER info{};
    std::vector<uint8_t> bits;
    // Filled for 8 bits only. At other depths it stays empty and the tests pass a null colour
    // table.
    std::vector<RGBQUAD> colors;
};

// No pixel comes out as 0, the value of an untouched surface: (0, 0) already gives red 8 and green
// 8. In the small pictures used here the channels are multiples of 8, so cutting them to five bits
// loses nothing.
uint32_t test_color(int x, int y) {
    return rgb(uint8_t(8 * x + 8), uint8_t(16 * y + 8), uint8_t(8 * (x + y)));
}

TestDib make_dib(int width, int height, int bit_count) {
    TestDib dib;
    dib.info.biSize = sizeof(BITMAPINFOHEADER);
    dib.info.biWidth = width;
    dib.info.biHeight = height;
    dib.info.biPlanes = 1;
    dib.info.biBitCount = uint16_t(bit_count);
    dib.info.biCompression = BI_RGB;
    // Rows are padded to a multiple of four bytes. Seven pixels of 24 bits are 168 bits, (168 +
    // 31) / 32 = 6 words, so 24 bytes of which 21 hold pixels.
    int stride = ((width * bit_count + 31) / 32) * 4;
    dib.bits.assign(size_t(stride) * height, 0xEE);  // padding bytes hold junk
    if (bit_count == 8) {
        dib.colors.resize(256);
        // RGBQUAD begins with blue, so entry i has blue i, green 255 - i and red i ^ 0x5A. The
        // three differ in pattern, which exposes swapped channels.
        for (int i = 0; i < 256; ++i) dib.colors[i] = {uint8_t(i), uint8_t(255 - i), uint8_t(i ^ 0x5A), 0};
    }
    for (int y = 0; y < height; ++y) {
        // Bottom-up: picture row 0 is stored last. With a height of 5, y = 0 goes to stored row 4.
        uint8_t* row = dib.bits.data() + size_t(height - 1 - y) * stride;
        for (int x = 0; x < width; ++x) {
            uint32_t c = test_color(x, y);
            uint8_t r = uint8_t(c >> 16), g = uint8_t(c >> 8), b = uint8_t(c);
            switch (bit_count) {
                case 8:
                    // Indices stay distinct up to a width of 10, and expected() must use the same
                    // formula.
                    row[x] = uint8_t(x + 10 * y);
                    break;
                case 16: {
                    // Five bits a channel with red on top. Pixel (1, 1) has red 16, green 24, blue
                    // 16, so 2, 3, 2 and the value 0x0862, stored low byte first.
                    uint16_t v = uint16_t(((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3));
                    row[2 * x] = uint8_t(v);
                    row[2 * x + 1] = uint8_t(v >> 8);
                    break;
                }
                case 24:
                    row[3 * x] = b, row[3 * x + 1] = g, row[3 * x + 2] = r;
                    break;
                case 32:
                    // The fourth byte is junk that must not reach the surface; expected() leaves
                    // it out.
                    row[4 * x] = b, row[4 * x + 1] = g, row[4 * x + 2] = r, row[4 * x + 3] = 0x77;
                    break;
            }
        }
    }
    return dib;
}

// What picture pixel (x, y) looks like after drawing.
uint32_t expected(const TestDib& dib, int x, int y) {
    if (dib.info.biBitCount == 8) {
        const RGBQUAD& q = dib.colors[size_t(x + 10 * y)];
        return rgb(q.rgbRed, q.rgbGreen, q.rgbBlue);
    }
    uint32_t c = test_color(x, y);
    if (dib.info.biBitCount != 16) return c;
    // Widens five bits to eight by repeating the top bits at the bottom, so that 31 becomes 255. A
    // channel of 72 gives 9, then 72 | 2 = 74.
    auto expand = [](uint32_t v) { return uint8_t(((v >> 3) << 3) | ((v >> 3) >> 2)); };
    return rgb(expand((c >> 16) & 0xFF), expand((c >> 8) & 0xFF), expand(c & 0xFF));
}

class StretchDibTest : public ::testing::TestWithParam<int> {};

TEST_P(StretchDibTest, OneToOneIsPixelExactAndTouchesNothingElse) {
    TestDib dib = make_dib(7, 5, GetParam());
    Surface surface(12, 9);
    Canvas canvas = memory_canvas(surface);
    int lines = stretch_dib(canvas, {3, 2, 7, 5}, {0, 0, 7, 5}, dib.bits.data(), dib.info,
                            dib.colors.empty() ? nullptr : dib.colors.data());
    EXPECT_EQ(lines, 5);
    for (int y = 0; y < 9; ++y) {
        for (int x = 0; x < 12; ++x) {
            bool inside = x >= 3 && x < 10 && y >= 2 && y < 7;
            EXPECT_EQ(surface.pixel(x, y), inside ? expected(dib, x - 3, y - 2) : 0u) << x << "," << y;
        }
    }
    // The dirty rectangle must be exactly the drawn area, neither the whole surface nor empty.
    EXPECT_EQ(canvas.dirty, (Rect{3, 2, 7, 5}));
}

TEST_P(StretchDibTest, StretchedTakesTheNearestSourcePixel) {
    TestDib dib = make_dib(3, 2, GetParam());
    Surface surface(9, 6);
    Canvas canvas = memory_canvas(surface);
    // Both directions grow by three, so each source pixel fills a 3 by 3 block and the nearest one
    // is found by x / 3 and y / 3.
    stretch_dib(canvas, {0, 0, 9, 6}, {0, 0, 3, 2}, dib.bits.data(), dib.info,
                dib.colors.empty() ? nullptr : dib.colors.data());
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 9; ++x)
            EXPECT_EQ(surface.pixel(x, y), expected(dib, x / 3, y / 3)) << x << "," << y;
    }
}

TEST_P(StretchDibTest, SourceRectangleAndClipAreHonoured) {
    TestDib dib = make_dib(6, 4, GetParam());
    Surface surface(10, 10);
    Canvas canvas = memory_canvas(surface);
    canvas.origin = {1, 1};
    canvas.clip = {{0, 0, 4, 10}};  // the target's left four columns only
    // The origin moves the target rectangle to columns 1 to 3 and rows 1 and 2, so surface pixel
    // (1, 1) shows picture pixel (2, 1). The source rows are the middle two of four, the same
    // whether counted from the top or the bottom.
    stretch_dib(canvas, {0, 0, 3, 2}, {2, 1, 3, 2}, dib.bits.data(), dib.info,
                dib.colors.empty() ? nullptr : dib.colors.data());
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 10; ++x) {
            bool inside = x >= 1 && x < 4 && y >= 1 && y < 3;
            EXPECT_EQ(surface.pixel(x, y), inside ? expected(dib, x - 1 + 2, y - 1 + 1) : 0u)
                << x << "," << y;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Depths, StretchDibTest, ::testing::Values(8, 16, 24, 32));

TEST(StretchDibErrors, UndrawableDescriptionsAreGdiErrors) {
    TestDib dib = make_dib(4, 4, 8);
    Surface surface(4, 4);
    Canvas canvas = memory_canvas(surface);
    // Eight-bit pixels are only indices, so without a colour table there is nothing to draw.
    EXPECT_EQ(stretch_dib(canvas, {0, 0, 4, 4}, {0, 0, 4, 4}, dib.bits.data(), dib.info, nullptr), GDI_ERROR);
    // A copy that differs in the depth alone, so the error can have no other cause.
    BITMAPINFOHEADER four_bit = dib.info;
    four_bit.biBitCount = 4;
    EXPECT_EQ(stretch_dib(canvas, {0, 0, 4, 4}, {0, 0, 4, 4}, dib.bits.data(), four_bit, dib.colors.data()),
              GDI_ERROR);
    EXPECT_EQ(stretch_dib(canvas, {0, 0, 4, 4}, {0, 0, 4, 4}, nullptr, dib.info, dib.colors.data()),
              GDI_ERROR);
    EXPECT_EQ(surface.pixel(0, 0), 0u);
}

TEST(BlitTest, CopiesOnlyWhatTheSourceHasAndTheClipAllows) {
    Surface source(4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) source.row(y)[x] = rgb(uint8_t(x), uint8_t(y), 1);
    Surface target(8, 8);
    Canvas canvas = memory_canvas(target);
    canvas.clip = {{0, 0, 8, 3}};
    // From (1, 0) the source has three columns and four rows left, which would fill columns 5 to 7
    // and rows 1 to 4. The clip ends after row 2, leaving two rows.
    blit(canvas, 5, 1, 10, 10, source, 1, 0);  // asks for more than the source holds
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            bool inside = x >= 5 && y >= 1 && y < 3;
            EXPECT_EQ(target.pixel(x, y), inside ? rgb(uint8_t(x - 5 + 1), uint8_t(y - 1), 1) : 0u)
                << x << "," << y;
        }
    }
    // Starts off the surface: of columns and rows -2 to 1 only 0 and 1 exist, so (1, 1) is the
    // last pixel filled.
    fill_rect(canvas, {-2, -2, 4, 4}, rgb(9, 9, 9));
    EXPECT_EQ(target.pixel(1, 1), rgb(9, 9, 9));
    EXPECT_EQ(target.pixel(2, 2), 0u);
}

}  // namespace
