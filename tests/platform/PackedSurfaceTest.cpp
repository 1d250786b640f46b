// Packed pictures: every pixel comes back as it went in, and a copy out of one is clipped and placed
// exactly as a copy out of the Surface it was packed from.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "platform/PackedSurface.h"

namespace {

using namespace platform;

// Paints sample pictures from colour formulas, packs them and reads them back in two ways: row by
// row through unpack_row, and by blit onto a canvas. For the blit, the same copy is made from the
// plain Surface into a twin target, which makes the Surface's own result the reference for
// clipping and placement. Separate tests cover the top byte of a pixel and a bitmap resource
// loaded both ways.
struct Picture {
    const char* name;
    int width, height;
    std::function<uint32_t(int x, int y)> colour;
};
// GoogleTest finds this by its name and signature; without it a failing case would be printed as
// the raw bytes of the struct.
void PrintTo(const Picture& p, std::ostream* os) { *os << p.name; }

Surface Paint(const Picture& p) {
    Surface surface(p.width, p.height);
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) surface.row(y)[x] = p.colour(x, y);
    return surface;
}

::testing::AssertionResult SameSurfaces(const Surface& a, const Surface& b) {
    // Sizes come first because the loops below use the bounds of a to read both surfaces.
    if (a.width() != b.width() || a.height() != b.height()) return ::testing::AssertionFailure() << "sizes";
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                return ::testing::AssertionFailure() << "pixel " << x << ", " << y << ": " << std::hex
                                                     << a.pixel(x, y) << " is not " << b.pixel(x, y);
    return ::testing::AssertionSuccess();
}

class PackedSurfaceTest : public ::testing::TestWithParam<Picture> {};

TEST_P(PackedSurfaceTest, UnpacksToThePictureItWasPackedFrom) {
    const Surface picture = Paint(GetParam());
    const PackedSurface packed(picture);
    // A wrong size ends the test here, since the rows below are unpacked by the picture's width
    // and height.
    ASSERT_EQ(packed.width(), picture.width());
    ASSERT_EQ(packed.height(), picture.height());
    Surface unpacked(picture.width(), picture.height());
    for (int y = 0; y < picture.height(); ++y) packed.unpack_row(y, 0, picture.width(), unpacked.row(y));
    EXPECT_TRUE(SameSurfaces(unpacked, picture));
}

TEST_P(PackedSurfaceTest, CopiesAsTheSurfaceCopies) {
    const Surface picture = Paint(GetParam());
    const PackedSurface packed(picture);
    struct Copy {
        int x, y, w, h, sx, sy;
        Rect clip;
    };
    // Fields are target x and y, size, source x and y, then the clip as x, y, width, height. In
    // the fourth copy the clip lets through columns 2 to 291 and rows 2 to 4; the target starts at
    // 5, 1, so the first pixel shown is source 257, 1 at target 5, 2. Narrow pictures end before
    // that source column, and both kinds of blit must agree on that too.
    const Copy copies[] = {
        {0, 0, 1000, 1000, 0, 0, {0, 0, 700, 40}},  // all of it, more asked than there is
        {3, 2, 300, 5, 1, 1, {0, 0, 700, 40}},      // from inside, to an offset
        {-4, -1, 600, 9, 0, 0, {0, 0, 700, 40}},    // partly off the target
        {5, 1, 400, 20, 257, 0, {2, 2, 290, 3}},    // starts past the first long run, clipped
        {0, 0, 100, 100, 0, 0, {10, 1, 1, 1}},      // a single pixel let through
    };
    for (const Copy& c : copies) {
        Surface expected(700, 40), got(700, 40);
        Canvas to_expected = memory_canvas(expected), to_got = memory_canvas(got);
        to_expected.clip = to_got.clip = {c.clip};
        blit(to_expected, c.x, c.y, c.w, c.h, picture, c.sx, c.sy);
        blit(to_got, c.x, c.y, c.w, c.h, packed, c.sx, c.sy);
        EXPECT_TRUE(SameSurfaces(got, expected)) << c.x << ", " << c.y << " from " << c.sx << ", " << c.sy;
        // Copying a colour that the target already holds changes no pixel, so the recorded dirty
        // areas are compared as well.
        EXPECT_EQ(to_got.dirty, to_expected.dirty);
    }
}

// In EveryPixelItsOwn neighbours in a row differ by 7, so no two adjacent pixels match.
// ExactlyOneRunThenAnother changes colour between columns 255 and 256.
INSTANTIATE_TEST_SUITE_P(
    Pictures, PackedSurfaceTest,
    ::testing::Values(Picture{"OneColourLongerThanARun", 600, 3, [](int, int) { return rgb(1, 2, 3); }},
                      Picture{"EveryPixelItsOwn", 300, 7, [](int x, int y) { return uint32_t(x * 7 + y); }},
                      Picture{"RunsOfEveryLength", 640, 6,
                              [](int x, int y) {
                                  // Runs of 1, 2, 3, ... pixels, the lengths growing faster on lower rows.
                                  int run = 0;
                                  // Counts the runs that end at or before x. On row 1 the lengths
                                  // are 1, 3, 5, ..., so x = 5 lies past the runs ending at 1 and
                                  // 4 and gets run 2. The start must move on before the length
                                  // grows.
                                  for (int start = 0, length = 1; start + length <= x;
                                       start += length, length += y + 1)
                                      ++run;
                                  return rgb(uint8_t(run), uint8_t(y), uint8_t(run * 3));
                              }},
                      Picture{"ExactlyOneRunThenAnother", 512, 2,
                              [](int x, int) { return x < 256 ? 0u : 0xFFFFFFu; }},
                      Picture{"OneColumn", 1, 9, [](int, int y) { return uint32_t(y); }}),
    [](const auto& info) { return std::string(info.param.name); });

// The first two pixels differ only in their top byte and must unpack to the same value, with that
// byte zero.
TEST(PackedSurface, KeepsTheColourButNotTheTopByte) {
    Surface picture(3, 1);
    picture.row(0)[0] = 0xAB123456u;
    picture.row(0)[1] = 0x00123456u;
    picture.row(0)[2] = 0x12345678u;
    const PackedSurface packed(picture);
    uint32_t row[3];
    packed.unpack_row(0, 0, 3, row);
    EXPECT_EQ(row[0], 0x123456u);
    EXPECT_EQ(row[1], 0x123456u);
    EXPECT_EQ(row[2], 0x345678u);
}

TEST(PackedSurface, AScreenBorderTakesAFractionOfItsSurface) {
    const auto surface = load_bitmap("TopBottomBorder");
    const auto packed = load_packed_bitmap("TopBottomBorder");
    ASSERT_TRUE(surface && packed);
    Surface unpacked(packed->width(), packed->height());
    Canvas canvas = memory_canvas(unpacked);
    blit(canvas, 0, 0, packed->width(), packed->height(), *packed, 0, 0);
    EXPECT_TRUE(SameSurfaces(unpacked, *surface));
    // A Surface pixel counts as 4 bytes, so the limit is half a byte per pixel on average. The
    // cast comes first to keep the whole product in size_t.
    EXPECT_LT(packed->packed_bytes(), size_t(surface->width()) * surface->height() * 4 / 8);
    EXPECT_EQ(load_packed_bitmap("NoSuchBitmap"), nullptr);
}

}  // namespace
