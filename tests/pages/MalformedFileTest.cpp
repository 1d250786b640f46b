// Files that the program does not support, or whose headers lie about their size, are refused
// and leave everything loaded before exactly as it was.
#include <gtest/gtest.h>

#include <ostream>

#include "PageFixtures.h"

namespace {

// Feeds broken or unsuitable image files to the page, top and solution loaders and checks the
// return value, the message boxes and what the model still holds. A BadFile case pairs a maker of
// a well-formed file with a mutation that spoils it. MalformedFileTest first loads a good page,
// top and solution, then writes the spoiled file; each test takes a ModelSnapshot, tries the load
// and compares. The size tests start from an empty model instead and try one well-formed picture
// on both picture loaders, and the last test asks for files that do not exist.
const char* const kGoodPage = "./Save1001/p0009b.tl1";
const char* const kGoodTop = "./Save1001/p0009a.tl1";
const char* const kBadFile = "./Save1001/p0007b.tl1";

using Mutation = std::function<void(FileBytes&)>;

FileBytes BlankOfSize(int width, int height) {
    return MakeBlankPage(width, height, [](int x, int y) { return (x + y) % 9 != 0; });
}
// The remainder keeps the colours within 0 to 225, so the pixels give no reason of their own for a
// refusal.
FileBytes ColoredOfSize(int width, int height) {
    return MakeColoredPage(width, height,
                           [](int x, int y) { return static_cast<uint8_t>((x * 3 + y) % 226); });
}
// 844 x 540 is the largest page that is taken; the size cases below go one past it, to 845 and
// 541.
FileBytes Blank() { return BlankOfSize(844, 540); }
FileBytes Colored() { return ColoredOfSize(844, 540); }

// T is given explicitly at each use because it sets the width of the field: a plain 4 would be
// deduced as int, not as the uint16_t that biBitCount needs. The offset and value are captured by
// copy, since the mutation runs long after this call has returned.
template <typename T>
Mutation Set(size_t offset, T value) {
    return [=](FileBytes& bytes) { SetFieldAt<T>(bytes, offset, value); };
}
Mutation CutTo(size_t size) {
    return [=](FileBytes& bytes) { bytes.resize(size); };
}
// The count must not exceed the file's size, or the unsigned subtraction would wrap round to a
// huge one.
Mutation CutBy(size_t count) {
    return [=](FileBytes& bytes) { bytes.resize(bytes.size() - count); };
}
// The offset is worked out when the mutation runs, because it depends on the size of the file it
// is given.
Mutation OffBitsPastEnd() {
    return [](FileBytes& bytes) {
        SetFieldAt<uint32_t>(bytes, kBfOffBits, static_cast<uint32_t>(bytes.size() + 1));
    };
}
// For files that are already unacceptable as made, such as those of a wrong size or bit depth.
Mutation Keep() {
    return [](FileBytes&) {};
}

// `make` is a function, so the bytes are built in the SetUp of the test that needs them and not
// while the cases are being listed.
struct BadFile {
    const char* name;
    std::function<FileBytes()> make;
    Mutation mutate;
};
void PrintTo(const BadFile& c, std::ostream* os) { *os << c.name; }

// What the model holds, byte for byte.
struct ModelSnapshot {
    // Headers and page pixels are copied, while the three image buffers are remembered by address.
    // Take the snapshot before the load under test, or it would record the result instead of the
    // earlier state.
    explicit ModelSnapshot(LoadPages& p)
        : fileHeader(p.m_bmfhead),
          info(p.m_bmp),
          pixels(PagePixels(p)),
          bits(p.m_lpDib.get()),
          topHeader(p.m_bmfheadTop),
          topInfo(p.m_bmpTop),
          top(p.m_lpDibTop.get()),
          solveHeader(p.m_bmfheadSolve),
          solveInfo(p.m_bmpSolve),
          solve(p.m_lpDibSolve.get()) {}
    // `topDropped`: the top image went, as it does when a new one fails to load.
    void ExpectSame(LoadPages& p, bool topDropped = false) const {
        // The headers are compared as raw bytes, so a change to a single field fails the check.
        EXPECT_EQ(std::memcmp(&fileHeader, &p.m_bmfhead, sizeof fileHeader), 0);
        EXPECT_EQ(std::memcmp(&info, &p.m_bmp, sizeof info), 0);
        EXPECT_EQ(bits, p.m_lpDib.get());
        EXPECT_EQ(pixels, PagePixels(p));
        // The top's headers must be unchanged even when topDropped is set; the flag affects the
        // expected buffer alone.
        EXPECT_EQ(std::memcmp(&topHeader, &p.m_bmfheadTop, sizeof topHeader), 0);
        EXPECT_EQ(std::memcmp(&topInfo, &p.m_bmpTop, sizeof topInfo), 0);
        EXPECT_EQ(topDropped ? nullptr : top, p.m_lpDibTop.get());
        EXPECT_EQ(std::memcmp(&solveHeader, &p.m_bmfheadSolve, sizeof solveHeader), 0);
        EXPECT_EQ(std::memcmp(&solveInfo, &p.m_bmpSolve, sizeof solveInfo), 0);
        EXPECT_EQ(solve, p.m_lpDibSolve.get());
    }
    platform::BITMAPFILEHEADER fileHeader;
    MYBITMAPINFO info;
    std::vector<uint8_t> pixels;
    const uint8_t* bits;
    platform::BITMAPFILEHEADER topHeader;
    platform::BITMAPINFOHEADER topInfo;
    const uint8_t* top;
    platform::BITMAPFILEHEADER solveHeader;
    platform::BITMAPINFOHEADER solveInfo;
    const uint8_t* solve;
};

class MalformedFileTest : public BookFolderTest, public ::testing::WithParamInterface<BadFile> {
  protected:
    void SetUp() override {
        BookFolderTest::SetUp();
        WriteFileBytes(kGoodPage, MakeColoredPage(
                                      844, 540, [](int x, int) { return x % 5 ? 17 : 0; }, 1));
        WriteFileBytes(kGoodTop, MakeTrueColorImage(844, 48, 24));
        WriteFileBytes("./Save1001/p0009c.tl1", MakeTrueColorImage(232, 148, 32));
        // The model has to be full before the bad file is tried, or a loader that wrongly discards
        // or overwrites something would go unnoticed.
        ASSERT_EQ(pages_.LoadCOL(kGoodPage, kGoodTop), 1);
        ASSERT_EQ(pages_.LoadSolveBMP("./Save1001/p0009c.tl1"), 1);
        FileBytes bytes = GetParam().make();
        // Spoils the local copy; the good files on disk stay intact, and BadPageTest uses the good
        // top again.
        GetParam().mutate(bytes);
        WriteFileBytes(kBadFile, bytes);
    }
    LoadPages pages_;
};

// Two fixtures with the same SetUp, so that pages and pictures can each have their own list of
// cases.
class BadPageTest : public MalformedFileTest {};
class BadPictureTest : public MalformedFileTest {};

TEST_P(BadPageTest, IsRefusedSilentlyAndTheLoadedPageStays) {
    ModelSnapshot before(pages_);
    // The top passed along is good, so the refusal is due to the page. The old top must stay as
    // well, which means a refused page may not replace or drop it.
    EXPECT_EQ(pages_.LoadCOL(kBadFile, kGoodTop), 0);
    before.ExpectSame(pages_);
    EXPECT_TRUE(boxes_.empty());
}

// Many cases miss by the smallest step: 455759 is one below 844 x 540 = 455760, and CutBy(1) takes
// away a single byte. The 30 bytes of ShorterThanItsHeaders are fewer than the 14 + 40 of a
// bitmap's file and info headers. Widths 843 and 842 fit the page area but leave 3 and 2 when
// divided by 4.
INSTANTIATE_TEST_SUITE_P(
    Pages, BadPageTest,
    ::testing::Values(
        BadFile{"OrdinaryBitmapSignature", Colored, Set<uint16_t>(kBfType, 0x4D42)},
        BadFile{"EmptyFile", Colored, CutTo(0)}, BadFile{"ShorterThanItsHeaders", Blank, CutTo(30)},
        BadFile{"FourBitsPerPixel", Blank, Set<uint16_t>(kBiBitCount, 4)},
        BadFile{"TrueColor", Colored, Set<uint16_t>(kBiBitCount, 24)},
        BadFile{"Compressed", Colored, Set<uint32_t>(kBiCompression, 1)},
        BadFile{"CompressedBlank", Blank, Set<uint32_t>(kBiCompression, 1)},
        BadFile{"AnotherInfoHeaderSize", Blank, Set<uint32_t>(kBiSize, 108)},
        BadFile{"ZeroWidth", Blank, Set<int32_t>(kBiWidth, 0)},
        BadFile{"NegativeWidth", Colored, Set<int32_t>(kBiWidth, -844)},
        BadFile{"ZeroHeight", Colored, Set<int32_t>(kBiHeight, 0)},
        BadFile{"NegativeHeight", Blank, Set<int32_t>(kBiHeight, -540)},
        BadFile{"WiderThanThePageArea", [] { return BlankOfSize(845, 540); }, Keep()},
        BadFile{"TallerThanThePageArea", [] { return ColoredOfSize(844, 541); }, Keep()},
        BadFile{"BlankWidthNotAMultipleOfFour", [] { return BlankOfSize(843, 540); }, Keep()},
        BadFile{"ColoredWidthNotAMultipleOfFour", [] { return ColoredOfSize(842, 540); }, Keep()},
        BadFile{"ColoredSizeImageBelowWidthTimesHeight", Colored, Set<uint32_t>(kBiSizeImage, 455759)},
        BadFile{"ColoredPixelsPastTheEnd", Colored, CutBy(1)},
        BadFile{"ColoredOffsetPastTheEnd", Colored, OffBitsPastEnd()},
        BadFile{"ColoredOffsetTooLate", Colored, Set<uint32_t>(kBfOffBits, 1079)},
        BadFile{"BlankOffsetPastTheEnd", Blank, OffBitsPastEnd()}),
    [](const auto& info) { return std::string(info.param.name); });

const char* const kNotAPage = "Coloring Book: This is not a coloring book page.";

// The page is then shown without a heading: the old one belongs to another page.
TEST_P(BadPictureTest, TopImageIsRefusedWithItsMessageAndNoneIsShown) {
    ModelSnapshot before(pages_);
    EXPECT_EQ(pages_.LoadTopBMP(kBadFile), 0);
    // Unlike a refused page, a refused top image takes the old one with it, hence the flag.
    before.ExpectSame(pages_, true);
    EXPECT_EQ(boxes_, std::vector<std::string>{kNotAPage});
}

TEST_P(BadPictureTest, SolutionImageIsRefusedWithItsMessageAndTheOldOneStays) {
    ModelSnapshot before(pages_);
    EXPECT_EQ(pages_.LoadSolveBMP(kBadFile), 0);
    // The solution is compared without an exception: a failed load must leave the old buffer in
    // place.
    before.ExpectSame(pages_);
    EXPECT_EQ(boxes_, std::vector<std::string>{kNotAPage});
}

// Each case breaks a file that both loaders would otherwise take (a 232 x 48 picture).
FileBytes Small() { return MakeTrueColorImage(232, 48, 24); }

// The 232 x 48 picture fits both places, so size is not what gets it refused. A 24-bit row takes
// 232 x 3 = 696 bytes, a multiple of 4 that needs no padding, so SizeImageBelowItsRows is one byte
// short of 696 x 48 = 33408. The 10 bytes of ShorterThanAFileHeader do not fill the 14-byte file
// header, and 40 bytes end inside the info header.
INSTANTIATE_TEST_SUITE_P(
    Pictures, BadPictureTest,
    ::testing::Values(BadFile{"OrdinaryBitmapSignature", Small, Set<uint16_t>(kBfType, 0x4D42)},
                      BadFile{"ShorterThanAFileHeader", Small, CutTo(10)},
                      BadFile{"ShorterThanItsHeaders", Small, CutTo(40)},
                      BadFile{"NeedsAColourTable", [] { return MakeTrueColorImage(232, 48, 8); }, Keep()},
                      BadFile{"OneBit", [] { return MakeTrueColorImage(232, 48, 1); }, Keep()},
                      BadFile{"BitFields", Small, Set<uint32_t>(kBiCompression, 3)},
                      BadFile{"ZeroWidth", Small, Set<int32_t>(kBiWidth, 0)},
                      BadFile{"NegativeHeight", Small, Set<int32_t>(kBiHeight, -48)},
                      BadFile{"SizeImageBelowItsRows", Small, Set<uint32_t>(kBiSizeImage, 232 * 3 * 48 - 1)},
                      BadFile{"PixelsPastTheEnd", Small, CutBy(1)},
                      BadFile{"OffsetPastTheEnd", Small, OffBitsPastEnd()}),
    [](const auto& info) { return std::string(info.param.name); });

// The sizes that each place on the screen can show: 844 x 48 for the top, and for the solution
// the 272 x 174 mat of its frame.
struct SizeCase {
    const char* name;
    int width;
    int height;
    int bits;
    bool top;       // LoadTopBMP takes it
    bool solution;  // LoadSolveBMP takes it
};
void PrintTo(const SizeCase& c, std::ostream* os) { *os << c.name; }

class PictureSizeTest : public BookFolderTest, public ::testing::WithParamInterface<SizeCase> {};

// Both loaders get the same file on a fresh model, so a buffer is there afterwards exactly when
// its loader took the picture.
TEST_P(PictureSizeTest, EachLoaderTakesWhatItsPlaceCanShow) {
    const SizeCase& c = GetParam();
    WriteFileBytes(kBadFile, MakeTrueColorImage(c.width, c.height, c.bits));
    LoadPages pages;
    EXPECT_EQ(pages.LoadTopBMP(kBadFile), c.top ? 1 : 0);
    EXPECT_EQ(pages.LoadSolveBMP(kBadFile), c.solution ? 1 : 0);
    EXPECT_EQ(pages.m_lpDibTop != nullptr, c.top);
    EXPECT_EQ(pages.m_lpDibSolve != nullptr, c.solution);
    // One box for each refusal: Top16 is refused by the solution loader alone and gives 1,
    // TopTooWide is refused by both and gives 2.
    EXPECT_EQ(boxes_.size(), size_t(!c.top) + size_t(!c.solution));
    if (c.top) {
        EXPECT_EQ(pages.m_bmpTop.biBitCount, c.bits);
    }
}

// The cases stand at each limit and one past it: 844 and 845 wide, 48 and 49 high for the top, 272
// and 273 wide, 174 and 175 high for the solution. A full-size top is too wide for the solution's
// place, and a full-size solution is too high for the top's.
INSTANTIATE_TEST_SUITE_P(Sizes, PictureSizeTest,
                         ::testing::Values(SizeCase{"Top16", 844, 48, 16, true, false},
                                           SizeCase{"Top24", 844, 48, 24, true, false},
                                           SizeCase{"TopTooWide", 845, 48, 24, false, false},
                                           SizeCase{"TopTooHigh", 844, 49, 24, false, false},
                                           SizeCase{"Solution32", 272, 174, 32, false, true},
                                           SizeCase{"SolutionWide", 233, 148, 24, false, true},
                                           SizeCase{"SolutionWideAndHigh", 272, 174, 16, false, true},
                                           SizeCase{"SolutionTooWide", 273, 174, 24, false, false},
                                           SizeCase{"SolutionTooHigh", 272, 175, 24, false, false},
                                           SizeCase{"FitsBoth", 1, 1, 24, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A missing file gets a message of its own, with the path as it was passed in, and not the one for
// a file that is no page. The boxes come in the order of the two calls.
TEST_F(BookFolderTest, MissingPicturesSayWhichFileIsMissing) {
    LoadPages pages;
    EXPECT_EQ(pages.LoadTopBMP("./Save1001/p0011a.tl1"), 0);
    EXPECT_EQ(pages.LoadSolveBMP("./Save1001/p0011c.tl1"), 0);
    EXPECT_EQ(boxes_,
              (std::vector<std::string>{"Coloring Book: The file ./Save1001/p0011a.tl1 is missing.",
                                        "Coloring Book: The file ./Save1001/p0011c.tl1 is missing."}));
}

}  // namespace
