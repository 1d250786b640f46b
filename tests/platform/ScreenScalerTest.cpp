// The screen's scaling to displays of other sizes: where the picture goes, exact whole factors,
// lines that stay dark at fractional factors, and input that maps back to the pixel aimed at.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <random>
#include <vector>

#include "platform/ScreenScaler.h"

namespace platform {
namespace {

constexpr int kW = 1024;
constexpr int kH = 768;
constexpr uint32_t kWhite = 0xFFFFFF;

struct Display {
    int width;
    int height;
    Rect viewport;
};
void PrintTo(const Display& d, std::ostream* os) { *os << d.width << "x" << d.height; }

struct Picture {
    int width;
    int height;
    std::vector<uint32_t> pixels;
    uint32_t at(int x, int y) const { return pixels[size_t(y) * width + x]; }
};

Picture Show(const ScreenScaler& scaler, const std::vector<uint32_t>& source, int width, int height) {
    Picture out{width, height, std::vector<uint32_t>(size_t(width) * height, 0)};
    scaler.scale(source.data(), kW, out.pixels.data(), width, scaler.viewport());
    return out;
}

std::vector<uint32_t> Noise() {
    std::mt19937 random(7);
    std::vector<uint32_t> pixels(size_t(kW) * kH);
    for (uint32_t& p : pixels) p = random() & 0xFFFFFF;
    return pixels;
}

class ScreenScalerFit : public ::testing::TestWithParam<Display> {};

TEST_P(ScreenScalerFit, BookIsCentredAtTheLargestSizeThatFitsAndInputLandsOnThePixelAimedAt) {
    const Display d = GetParam();
    ScreenScaler scaler;
    scaler.fit(kW, kH, kW, kH, d.width, d.height);
    EXPECT_EQ(scaler.viewport(), d.viewport);
    EXPECT_EQ(scaler.output_area({0, 0, kW, kH}), d.viewport);
    // Every logical pixel can be hit where the display has room for it, and is hit by its centre.
    const int slack = d.viewport.w >= kW ? 0 : 1;
    for (int x = 0; x < kW; ++x) ASSERT_NEAR(scaler.to_logical(scaler.to_output({x, 0})).x, x, slack);
    for (int y = 0; y < kH; ++y) ASSERT_NEAR(scaler.to_logical(scaler.to_output({0, y})).y, y, slack);
    // The corners of the picture are the corners of the screen; the bars lie outside it.
    EXPECT_EQ(scaler.to_logical({d.viewport.x, d.viewport.y}), (Point{0, 0}));
    EXPECT_EQ(scaler.to_logical({d.viewport.x + d.viewport.w - 1, d.viewport.y + d.viewport.h - 1}),
              (Point{kW - 1, kH - 1}));
    if (d.viewport.x > 0) {
        EXPECT_LT(scaler.to_logical({d.viewport.x - 1, d.viewport.y}).x, 0);
    }
    if (d.viewport.y > 0) {
        EXPECT_LT(scaler.to_logical({d.viewport.x, d.viewport.y - 1}).y, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Displays, ScreenScalerFit,
    ::testing::Values(Display{1024, 768, {0, 0, 1024, 768}}, Display{800, 600, {0, 0, 800, 600}},
                      Display{1366, 768, {171, 0, 1024, 768}}, Display{1920, 1080, {240, 0, 1440, 1080}},
                      Display{2048, 1536, {0, 0, 2048, 1536}}, Display{3840, 2160, {480, 0, 2880, 2160}},
                      Display{768, 1024, {0, 224, 768, 576}}, Display{1280, 1024, {0, 32, 1280, 960}}));

TEST(ScreenScaler, WholeFactorsAreExactCopiesOfEachPixel) {
    const std::vector<uint32_t> source = Noise();
    for (int factor : {1, 2, 3}) {
        ScreenScaler scaler;
        scaler.fit(kW, kH, kW, kH, kW * factor, kH * factor);
        const Picture out = Show(scaler, source, kW * factor, kH * factor);
        for (int y = 0; y < out.height; ++y) {
            for (int x = 0; x < out.width; ++x) {
                ASSERT_EQ(out.at(x, y), source[size_t(y / factor) * kW + x / factor])
                    << factor << ": " << x << ", " << y;
            }
        }
    }
}

// On a 3840 x 2160 screen (2.8125 output pixels per source pixel) a one-pixel black line on white
// keeps a fully black core, and the grey on either side of it is narrower than a source pixel.
TEST(ScreenScaler, OneSourcePixelLineStaysDarkWithNoWideGreyAtFractionalFactors) {
    std::vector<uint32_t> source(size_t(kW) * kH, kWhite);
    constexpr int kLine = 500;
    for (int y = 0; y < kH; ++y) source[size_t(y) * kW + kLine] = 0;
    ScreenScaler scaler;
    scaler.fit(kW, kH, kW, kH, 3840, 2160);
    const Picture out = Show(scaler, source, 3840, 2160);
    const int y = 1000;
    int black = 0;
    int grey = 0;
    for (int x = scaler.viewport().x; x < scaler.viewport().x + scaler.viewport().w; ++x) {
        const uint32_t p = out.at(x, y);
        if (p == 0) ++black;
        if (p != 0 && p != kWhite) ++grey;
    }
    EXPECT_GE(black, 1);
    EXPECT_LE(grey, 4);  // at most two on each side: less than 2.8125 each
}

TEST(ScreenScaler, OutputAreaHoldsEveryPixelThatAChangedSourcePixelReaches) {
    std::vector<uint32_t> source(size_t(kW) * kH, kWhite);
    for (Display d : {Display{1920, 1080, {}}, Display{3840, 2160, {}}, Display{800, 600, {}},
                      Display{1366, 768, {}}, Display{1024, 900, {}}}) {
        ScreenScaler scaler;
        scaler.fit(kW, kH, kW, kH, d.width, d.height);
        const Picture before = Show(scaler, source, d.width, d.height);
        for (Point changed : {Point{0, 0}, Point{511, 300}, Point{kW - 1, kH - 1}}) {
            std::vector<uint32_t> touched = source;
            touched[size_t(changed.y) * kW + changed.x] = 0;
            const Picture after = Show(scaler, touched, d.width, d.height);
            const Rect area = scaler.output_area({changed.x, changed.y, 1, 1});
            int differing = 0;
            for (int y = 0; y < d.height; ++y) {
                for (int x = 0; x < d.width; ++x) {
                    if (before.at(x, y) == after.at(x, y)) continue;
                    ++differing;
                    ASSERT_TRUE(area.contains({x, y}))
                        << d.width << "x" << d.height << " at " << x << ", " << y;
                }
            }
            EXPECT_GT(differing, 0);
        }
    }
}

// Presents scale only what changed: any split of the picture into parts gives the whole of it.
TEST(ScreenScaler, ScalingInPartsGivesTheWholePicture) {
    const std::vector<uint32_t> source = Noise();
    for (Display d : {Display{1366, 768, {}}, Display{1024, 900, {}}, Display{1920, 1080, {}}}) {
        ScreenScaler scaler;
        scaler.fit(kW, kH, kW, kH, d.width, d.height);
        const Picture whole = Show(scaler, source, d.width, d.height);
        Picture parts{d.width, d.height, std::vector<uint32_t>(size_t(d.width) * d.height, 0)};
        const Rect v = scaler.viewport();
        const int mid_x = v.x + v.w / 3;
        const int mid_y = v.y + v.h / 2 + 1;
        for (Rect part :
             {Rect{v.x, v.y, mid_x - v.x, mid_y - v.y}, Rect{mid_x, v.y, v.x + v.w - mid_x, mid_y - v.y},
              Rect{v.x, mid_y, v.w, v.y + v.h - mid_y}}) {
            scaler.scale(source.data(), kW, parts.pixels.data(), d.width, part);
        }
        EXPECT_EQ(parts.pixels, whole.pixels) << d.width << "x" << d.height;
    }
}

TEST(ScreenScaler, ALogicalSizeOtherThanTheSourceScalesInputByIt) {
    ScreenScaler scaler;
    scaler.fit(kW, kH, 512, 384, kW, kH);
    EXPECT_EQ(scaler.viewport(), (Rect{0, 0, kW, kH}));
    EXPECT_EQ(scaler.to_logical({201, 101}), (Point{100, 50}));
    EXPECT_EQ(scaler.to_logical(scaler.to_output({100, 50})), (Point{100, 50}));
}

}  // namespace
}  // namespace platform
