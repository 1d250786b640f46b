// Page files: the blank form converted in memory, the colored form written back and read again,
// the page-clear flag on disk, short blank files, and the messages of the top and solution images.
#include <gtest/gtest.h>

#include "PageFixtures.h"
#include "pages/PageColors.h"

namespace {

constexpr int kW = 844;
constexpr int kH = 540;
const char* const kPage = "./Save1001/p0007b.tl1";
const char* const kTop = "./Save1001/p0007a.tl1";

// Outlines on a grid, and along the right edge so that a row's filler would show next to them.
bool GridArea(int x, int y) { return !(x % 50 == 0 || y % 30 == 7 || x == kW - 1); }

class PageFileTest : public BookFolderTest {
protected:
    void SetUp() override {
        BookFolderTest::SetUp();
        WriteFileBytes(kTop, MakeTrueColorImage(kW, 48, 24));
    }
};

class PageFlagTest : public PageFileTest, public ::testing::WithParamInterface<uint16_t> {};

TEST_P(PageFlagTest, BlankPageBecomesTheColoredFormAndSurvivesSaveAndLoad) {
    const uint16_t flag = GetParam();
    WriteFileBytes(kPage, MakeBlankPage(kW, kH, GridArea, flag));
    LoadPages pages;
    ASSERT_EQ(pages.LoadCOL(kPage, kTop), 1);

    std::vector<uint8_t> expected;
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) expected.push_back(GridArea(x, y) ? 225 : 0);
    }
    ASSERT_EQ(PagePixels(pages), expected);
    const auto& info = pages.m_bmp.bmiHeader;
    EXPECT_EQ(info.biBitCount, 8);
    EXPECT_EQ(info.biSizeImage, 455760u);
    EXPECT_EQ(info.biClrUsed, 0u);
    EXPECT_EQ(pages.m_bmfhead.bfOffBits, 1078u);
    EXPECT_EQ(pages.m_bmfhead.bfSize, 456838u);
    EXPECT_EQ(pages.IsPageClear(), flag);
    EXPECT_TRUE(boxes_.empty());

    ASSERT_EQ(pages.SaveBMP(kPage), 1);
    const FileBytes saved = ReadFileBytes(kPage);
    ASSERT_EQ(saved.size(), 456838u);
    EXPECT_EQ(saved[0], 'T');
    EXPECT_EQ(saved[1], '1');
    EXPECT_EQ(FieldAt<uint32_t>(saved, kBfOffBits), 1078u);
    EXPECT_EQ(FieldAt<uint16_t>(saved, kBiBitCount), 8);
    EXPECT_EQ(FieldAt<uint32_t>(saved, kBiSizeImage), 455760u);
    EXPECT_EQ(FieldAt<uint32_t>(saved, kBiClrUsed), 0u);
    for (int i = 0; i < 256; ++i) {
        const uint32_t color = i < 226 ? PageColors[i] : (i == 255 ? 0xFFFFFF : 0);
        const uint8_t* entry = saved.data() + 54 + 4 * i;
        EXPECT_EQ(entry[0] | entry[1] << 8 | entry[2] << 16, color) << "entry " << i;
    }

    LoadPages again;
    ASSERT_EQ(again.LoadCOL(kPage, kTop), 1);
    EXPECT_EQ(PagePixels(again), expected);
    EXPECT_EQ(std::memcmp(&again.m_bmfhead, &pages.m_bmfhead, sizeof pages.m_bmfhead), 0);
    EXPECT_EQ(std::memcmp(&again.m_bmp, &pages.m_bmp, sizeof pages.m_bmp), 0);

    // The flag turned the other way travels with the file too.
    flag ? again.MarkPageColored() : again.MarkPageClear();
    ASSERT_EQ(again.SaveBMP(kPage), 1);
    LoadPages third;
    ASSERT_EQ(third.LoadCOL(kPage, kTop), 1);
    EXPECT_EQ(third.IsPageClear(), flag ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(ClearFlag, PageFlagTest, ::testing::Values(uint16_t{0}, uint16_t{1}));

TEST_F(PageFileTest, BlankPageWithShortLastRowsReadsTheMissingBytesAsOutline) {
    FileBytes bytes = MakeBlankPage(kW, kH, [](int, int) { return true; });
    bytes.resize(bytes.size() - 108 - 54);  // the top row gone, half of the one below it
    WriteFileBytes(kPage, bytes);
    LoadPages pages;
    ASSERT_EQ(pages.LoadCOL(kPage, kTop), 1);
    for (int x = 0; x < kW; ++x) {
        ASSERT_EQ(pages.PixelAt(x, 0), 0) << x;
        ASSERT_EQ(pages.PixelAt(x, 1), x < 54 * 8 ? 225 : 0) << x;
        ASSERT_EQ(pages.PixelAt(x, 2), 225) << x;
    }
}

TEST_F(PageFileTest, PageWithAMissingTopImageLoadsAndSaysWhichFileIsMissing) {
    WriteFileBytes(kPage, MakeBlankPage(kW, kH, GridArea));
    const std::string missing = "./Save1001/p0009a.tl1";
    LoadPages pages;
    ASSERT_EQ(pages.LoadCOL(kPage, missing.c_str()), 1);
    EXPECT_NE(pages.m_lpDib, nullptr);
    EXPECT_EQ(pages.m_lpDibTop, nullptr);
    EXPECT_EQ(boxes_, std::vector<std::string>{"Coloring Book: The file ./Save1001/p0009a.tl1 is missing."});
}

}  // namespace
