/*
 * Feeds pages with known palette indexes to PrintPicDib and PrintTop and checks the outcome at
 * three levels: the bytes of the print copy, the pixels drawn on a memory surface that stands for
 * the paper, and the log lines. Page coordinates count from the top, while the buffers hold their
 * rows bottom first, so the helpers convert between the two.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "PrintTestFolder.h"
#include "pages/LoadPages.h"
#include "platform/Drawing.h"
#include "print/PrintRendering.h"

namespace {

constexpr int W = 844;
constexpr int H = 540;
// Six columns of frame on each side and six rows at the bottom, none at the top. Both 844 and 856
// are multiples of 4, so bitmap rows need no padding and row * width finds a byte.
constexpr int PrintW = W + 12;
constexpr int PrintH = H + 6;

// A page of the book's size: blank (225) with an outline ring (0) around a square of the black
// palette colour (85), one red pixel (4) and the remaining indexes 226 and 255 at known points.
void LoadTestPage(LoadPages& pages, uint32_t sizeImage = W * H) {
    auto& info = pages.m_bmp.bmiHeader;
    info = {};
    info.biSize = 40;
    info.biWidth = W;
    info.biHeight = H;
    info.biPlanes = 1;
    info.biBitCount = 8;
    // May be 0 to test a header without a size; the pixel buffer below gets its full W * H bytes
    // either way.
    info.biSizeImage = sizeImage;
    CopyPageColors(pages.m_bmp.bmiColors);
    pages.m_lpDib = std::make_unique<uint8_t[]>(W * H);
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            // The ring covers 100 to 199 in both directions and the inside 101 to 198, so (100,
            // 150) is outline and (150, 150) is filled.
            const bool ring = (x >= 100 && x < 200 && (y == 100 || y == 199)) ||
                              (y >= 100 && y < 200 && (x == 100 || x == 199));
            const bool inside = x > 100 && x < 199 && y > 100 && y < 199;
            pages.PixelAt(x, y) = ring ? 0 : inside ? 85 : 225;
        }
    }
    pages.PixelAt(400, 300) = 4;
    // Opposite corners sit at the two ends of the bottom-first buffer: (0, 0) starts its last row
    // and (W - 1, H - 1) ends its first. A copy that is too short or shifted would lose one of
    // them.
    pages.PixelAt(0, 0) = 226;
    pages.PixelAt(W - 1, H - 1) = 255;
}

// A 24-bit top image, rows bottom first: red on its top half, blue on its bottom half.
void LoadTestTop(LoadPages& pages) {
    auto& info = pages.m_bmpTop;
    info = {};
    info.biSize = 40;
    info.biWidth = W;
    info.biHeight = 48;
    info.biPlanes = 1;
    info.biBitCount = 24;
    // A row takes 844 * 3 = 2532 bytes, a multiple of 4, so there is no padding here either.
    info.biSizeImage = W * 3 * 48;
    pages.m_lpDibTop = std::make_unique<uint8_t[]>(info.biSizeImage);
    for (int row = 0; row < 48; ++row) {
        const bool top_half = row >= 24;  // buffer rows run bottom first
        for (int x = 0; x < W; ++x) {
            uint8_t* bgr = &pages.m_lpDibTop[(row * W + x) * 3];
            // Bytes run blue, green, red; green is never set and stays 0 from the allocation.
            bgr[0] = top_half ? 0 : 255;
            bgr[2] = top_half ? 255 : 0;
        }
    }
}

// Rows count from the start of the buffer, so row 0 is the lowest row of the frame.
uint8_t PrintByte(const LoadPages& pages, int column, int row) {
    return pages.m_lpDibPrint[row * PrintW + column];
}
uint8_t PrintedPagePoint(const LoadPages& pages, int x, int y) {
    // Skips the left frame and the bottom frame: page point (500, 50) is at column 506, row 539 -
    // 50 + 6 = 495.
    return PrintByte(pages, x + 6, H - 1 - y + 6);
}

class PrintRenderingTest : public print_test::FolderTest {
  protected:
    void SetUp() override {
        FolderTest::SetUp();
        // A known background lets the tests tell untouched paper from drawn pixels.
        std::fill(paper_.data(), paper_.data() + paper_.width() * paper_.height(), White);
    }
    static constexpr uint32_t White = 0xFFFFFF;

    LoadPages pages_;
    platform::Surface paper_{1000, 700};
    // Draws into paper_, which must stay declared before it so that it exists when the canvas is
    // made.
    platform::Canvas canvas_ = platform::memory_canvas(paper_);
    // 1:1 so that every pixel of the print copy can be read back.
    RECT rcDraw_{20, 60, PrintW, PrintH};
    // Ends at 12 + 48 = 60, right where the page rectangle begins.
    RECT rcDrawTop_{20, 12, W, 48};
};

TEST_F(PrintRenderingTest, PrintCopyTurnsBlankWhiteAndKeepsOtherIndexes) {
    LoadTestPage(pages_);
    EXPECT_EQ(PrintPicDib(pages_, canvas_, rcDraw_, rcDrawTop_), 1);
    ASSERT_NE(pages_.m_lpDibPrint, nullptr);
    EXPECT_EQ(PrintedPagePoint(pages_, 500, 50), 56);   // blank prints white
    EXPECT_EQ(PrintedPagePoint(pages_, 100, 150), 0);   // outline stays
    EXPECT_EQ(PrintedPagePoint(pages_, 150, 150), 85);  // black palette colour stays
    EXPECT_EQ(PrintedPagePoint(pages_, 400, 300), 4);
    EXPECT_EQ(PrintedPagePoint(pages_, 0, 0), 226);
    EXPECT_EQ(PrintedPagePoint(pages_, W - 1, H - 1), 255);
    // The page itself is only read.
    EXPECT_EQ(pages_.PixelAt(500, 50), 225);
    // The work buffer has the blank already turned to 56 but no frame, so its rows are W bytes
    // wide and need no offset of 6.
    EXPECT_EQ(pages_.m_lpDibWork[(H - 1 - 50) * W + 500], 56);
}

TEST_F(PrintRenderingTest, FrameRunsAlongLeftRightAndBottomOnly) {
    LoadTestPage(pages_);
    PrintPicDib(pages_, canvas_, rcDraw_, rcDrawTop_);
    for (int row = 0; row < PrintH; ++row) {
        for (int column = 0; column < PrintW; ++column) {
            // Rows 0 to 5 are the bottom frame; columns 0 to 5 and 850 to 855 are the sides, which
            // run the full height of the copy.
            const bool frame = row < 6 || column < 6 || column >= W + 6;
            if (frame) {
                ASSERT_EQ(PrintByte(pages_, column, row), 0) << column << ", " << row;
            }
        }
    }
    // The top row of the page is the last row of the copy: no frame above it.
    for (int x = 1; x < W - 1; ++x) ASSERT_EQ(PrintByte(pages_, x + 6, PrintH - 1), 56) << x;
}

TEST_F(PrintRenderingTest, DrawsTheFramedCopyWithThePageColours) {
    LoadTestPage(pages_);
    PrintPicDib(pages_, canvas_, rcDraw_, rcDrawTop_);
    // Rows count from the top here, where there is no frame, so only the column needs the 6 added.
    auto at = [&](int column, int row_from_top) {
        return paper_.pixel(rcDraw_.left + column, rcDraw_.top + row_from_top);
    };
    EXPECT_EQ(at(6 + 500, 50), 0xFFFFFFu);      // blank as white
    EXPECT_EQ(at(6 + 400, 300), 0xC1271Du);     // index 4
    EXPECT_EQ(at(6 + 150, 150), 0x000000u);     // index 85
    EXPECT_EQ(at(3, 200), 0x000000u);           // left frame
    EXPECT_EQ(at(PrintW - 3, 200), 0x000000u);  // right frame
    EXPECT_EQ(at(400, PrintH - 3), 0x000000u);  // bottom frame
    EXPECT_EQ(at(6 + 500, 0), 0xFFFFFFu);       // no frame on top
}

TEST_F(PrintRenderingTest, StretchesTheCopyIntoThePageRectangle) {
    LoadTestPage(pages_);
    // The 856 x 546 copy shrinks to 428 x 273, so the left frame is 3 pixels wide and page point
    // (500, 50) lands at column 253, row 25.
    RECT half{10, 10, PrintW / 2, PrintH / 2};
    PrintPicDib(pages_, canvas_, half, rcDrawTop_);
    EXPECT_EQ(paper_.pixel(10 + 1, 10 + 100), 0x000000u);                 // frame, halved
    EXPECT_EQ(paper_.pixel(10 + (6 + 500) / 2, 10 + 50 / 2), 0xFFFFFFu);  // blank
    EXPECT_EQ(paper_.pixel(10 + PrintW / 2 + 2, 10 + 100), White);        // outside: the paper as it was
}

TEST_F(PrintRenderingTest, LogsTheStepsInOrder) {
    LoadTestPage(pages_);
    PrintPicDib(pages_, canvas_, rcDraw_, rcDrawTop_);
    std::vector<std::string> lines = LogMessages();
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[0], "rcDraw.left 20 top 60 right 856 bottom 546");
    EXPECT_EQ(lines[1], "rcDrawTop.left 20 top 12 right 844 bottom 48");
    // This line goes on with a buffer address that changes from run to run, so only its start and
    // its sizes are compared: 856 * 546 = 467376 with the frame and 844 * 540 = 455760 without.
    EXPECT_EQ(lines[2].rfind("LoadPages::m_lpDibPrint : m_lpDibPrint ", 0), 0u);
    EXPECT_NE(lines[2].find("  imageSize 467376  m_bmp.bmiHeader.biSizeImage 455760"), std::string::npos);
    EXPECT_EQ(lines[3], "LoadPages::PrintPicDib : ZeroMemory");
    EXPECT_EQ(lines[4], "LoadPages::PrintPicDib : CONVERT GREY TO WHITE");
    EXPECT_EQ(lines[5], "LoadPages::PrintPicDib : COPY TO PRINTER DIB FOR BORDER");
    EXPECT_EQ(lines[6], "LoadPages::PrintPicDib : MODIFY BMP STRUCTURE");
    EXPECT_EQ(lines[7], "after StretchDIBits nError 546 (lines)  GDI_ERROR -1");
}

// Both buffers are allocated and the print copy zeroed before the missing page is noticed, so they
// exist even though the result is 0.
TEST_F(PrintRenderingTest, NoPageLoadedReturnsZeroAfterBothAllocations) {
    EXPECT_EQ(PrintPicDib(pages_, canvas_, rcDraw_, rcDrawTop_), 0);
    ASSERT_NE(pages_.m_lpDibPrint, nullptr);
    ASSERT_NE(pages_.m_lpDibWork, nullptr);
    for (int i = 0; i < 12 * 6; ++i) EXPECT_EQ(pages_.m_lpDibPrint[i], 0);
    const std::vector<std::string> lines = LogMessages();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "LoadPages::PrintPicDib : !m_lpDib : no bitmap loaded");
    EXPECT_EQ(lines[lines.size() - 2], "LoadPages::PrintPicDib : ZeroMemory");
    // This point lies in the left frame and would be black if the copy had been drawn.
    EXPECT_EQ(paper_.pixel(rcDraw_.left + 5, rcDraw_.top + 5), White);  // nothing drawn
}

TEST_F(PrintRenderingTest, EachPrintReplacesBothBuffers) {
    LoadTestPage(pages_);
    PrintPicDib(pages_, canvas_, rcDraw_, rcDrawTop_);
    // Changes a blank point after the first print; a buffer left over from that print would still
    // hold 56 there.
    pages_.PixelAt(500, 50) = 85;
    PrintPicDib(pages_, canvas_, rcDraw_, rcDrawTop_);
    EXPECT_EQ(PrintedPagePoint(pages_, 500, 50), 85);
    EXPECT_EQ(pages_.m_lpDibWork[(H - 1 - 50) * W + 500], 85);
}

// The amount to copy has to come from width and height, since going by biSizeImage would copy
// nothing. The two corners prove that the first and the last buffer row both arrived.
TEST_F(PrintRenderingTest, HeaderWithoutImageSizeStillCopiesTheWholePage) {
    LoadTestPage(pages_, 0);  // biSizeImage 0 is allowed for uncompressed images
    EXPECT_EQ(PrintPicDib(pages_, canvas_, rcDraw_, rcDrawTop_), 1);
    EXPECT_EQ(PrintedPagePoint(pages_, W - 1, H - 1), 255);
    EXPECT_EQ(PrintedPagePoint(pages_, 0, 0), 226);
}

TEST_F(PrintRenderingTest, TopImageIsStretchedIntoItsRectangle) {
    LoadTestTop(pages_);
    // Twice the size, so the 24 red rows fill 0 to 47 and the blue ones 48 to 95. The rectangle is
    // 1688 wide and runs past the 1000 pixels of paper, so the points checked stay left of that
    // edge.
    RECT top{30, 20, W * 2, 96};
    EXPECT_EQ(PrintTop(pages_, canvas_, rcDraw_, top), 1);
    EXPECT_EQ(paper_.pixel(30, 20), 0xFF0000u);
    EXPECT_EQ(paper_.pixel(30 + 960, 20 + 47), 0xFF0000u);
    EXPECT_EQ(paper_.pixel(30 + 960, 20 + 48), 0x0000FFu);
    EXPECT_EQ(paper_.pixel(31, 20 + 95), 0x0000FFu);
    EXPECT_EQ(paper_.pixel(30, 20 + 96), White);
    // The count is the 48 rows of the source image, not the 96 drawn.
    EXPECT_EQ(LogMessages().back(), "after StretchDIBits nError 48  GDI_ERROR -1");
}

// The return value is 1 even with no image, so only the -1 in the log shows that nothing was
// drawn.
TEST_F(PrintRenderingTest, MissingTopImageCountsAsAFailedDraw) {
    EXPECT_EQ(PrintTop(pages_, canvas_, rcDraw_, rcDrawTop_), 1);
    const std::vector<std::string> lines = LogMessages();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[2], "after StretchDIBits nError -1  GDI_ERROR -1");
}

}  // namespace
