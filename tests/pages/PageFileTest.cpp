// Page files: the blank form converted in memory, the colored form written back and read again,
// the page-clear flag on disk, short blank files, and the messages of the top and solution images.
#include <gtest/gtest.h>

#include <filesystem>
#include <tuple>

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

// Whatever colour table an 8-bit page brings (here 16 entries, as image tools write them), the
// fills paint the book's colours, and the next save writes them.
TEST_F(PageFileTest, ColoredPageKeepsTheBooksColourTableWhateverItsFileHeld) {
    FileBytes bytes = MakeColoredPage(kW, kH, [](int x, int) { return static_cast<uint8_t>(x % 16); });
    // A 16-entry table of grey levels, the pixels right after it.
    bytes.erase(bytes.begin() + 54 + 16 * 4, bytes.begin() + 1078);
    for (int i = 0; i < 16; ++i) std::memset(bytes.data() + 54 + 4 * i, i * 17, 3);
    SetFieldAt<uint32_t>(bytes, kBiClrUsed, 16);
    SetFieldAt<uint32_t>(bytes, kBfOffBits, 54 + 16 * 4);
    WriteFileBytes(kPage, bytes);

    LoadPages pages;
    ASSERT_EQ(pages.LoadCOL(kPage, kTop), 1);
    EXPECT_EQ(pages.PixelAt(5, 0), 5);
    const platform::RGBQUAD* book = PageColorTable();
    for (int i = 0; i < 256; ++i) {
        const platform::RGBQUAD& entry = pages.m_bmp.bmiColors[i];
        ASSERT_EQ(std::tie(entry.rgbRed, entry.rgbGreen, entry.rgbBlue),
                  std::tie(book[i].rgbRed, book[i].rgbGreen, book[i].rgbBlue))
            << "entry " << i;
    }
    ASSERT_EQ(pages.SaveBMP(kPage), 1);
    const FileBytes saved = ReadFileBytes(kPage);
    ASSERT_EQ(saved.size(), 456838u);
    EXPECT_EQ(saved[54 + 4 * 5 + 2], 0x38);  // the red of the book's colour 5, 385184
    EXPECT_EQ(saved[1078 + 539 * kW + 5], 5);
}

// A drawing saved by an image tool that lists white first: the darker entry is the outline.
TEST_F(PageFileTest, OneBitPageWithWhiteFirstTakesTheDarkerColourAsOutline) {
    FileBytes bytes = MakeBlankPage(kW, kH, GridArea);
    for (size_t i = 62; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(~bytes[i]);
    std::memcpy(bytes.data() + 54, "\xFF\xFF\xFF\x00\x00\x00\x00\x00", 8);
    WriteFileBytes(kPage, bytes);

    LoadPages pages;
    ASSERT_EQ(pages.LoadCOL(kPage, kTop), 1);
    std::vector<uint8_t> expected;
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) expected.push_back(GridArea(x, y) ? 225 : 0);
    }
    EXPECT_EQ(PagePixels(pages), expected);
}

// Files larger than the largest image of their kind are refused from their size, whatever they hold.
TEST_F(PageFileTest, FilesLargerThanTheirKindAreRefused) {
    FileBytes page = MakeColoredPage(kW, kH, [](int, int) { return uint8_t{225}; });
    page.resize(page.size() + 16 * 1024);  // what an image tool may add after the pixels
    WriteFileBytes(kPage, page);
    LoadPages pages;
    EXPECT_EQ(pages.LoadCOL(kPage, kTop), 1);
    page.push_back(0);
    WriteFileBytes(kPage, page);
    EXPECT_EQ(pages.LoadCOL(kPage, kTop), 0);

    // A sparse file of 2 GiB, as a page, a top and a solution image: refused before any read.
    const char* const huge = "./Save1001/huge.tl1";
    WriteFileBytes(huge, MakeBlankPage(kW, kH, GridArea));
    std::filesystem::resize_file(huge, uint64_t{2} << 30);
    EXPECT_EQ(pages.LoadCOL(huge, kTop), 0);
    boxes_.clear();
    EXPECT_EQ(pages.LoadTopBMP(huge), 0);
    EXPECT_EQ(pages.LoadSolveBMP(huge), 0);
    EXPECT_EQ(boxes_, std::vector<std::string>(2, "Coloring Book: This is not a coloring book page."));
}

TEST_F(BookFolderTest, SaveWithNoPageLoadedWritesNothing) {
    LoadPages pages;
    EXPECT_EQ(pages.SaveBMP(kPage), 0);
    EXPECT_FALSE(FileExists(kPage));
}

}  // namespace
