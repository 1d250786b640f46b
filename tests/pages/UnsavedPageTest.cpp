// A save that fails keeps the page: it stays in memory, loads from there when the child comes back
// to it, is written by the next save that can be made, and is counted until then. A page file that
// was made read-only is not replaced.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "PageFixtures.h"

namespace {

const char* const kPage7 = "./Save1001/p0007b.tl1";
const char* const kPage9 = "./Save1001/p0009b.tl1";
const char* const kNoTop = "./Save1001/none";

FileBytes Blank() {
    return MakeBlankPage(844, 540, [](int x, int y) { return (x + y) % 7 != 0; });
}

class UnsavedPageTest : public BookFolderTest {
  protected:
    void SetUp() override {
        BookFolderTest::SetUp();
        WriteFileBytes(kPage7, Blank());
        WriteFileBytes(kPage9, Blank());
    }
    // Fills page point (1, 1) of `path` with `color` and turns away from it.
    void ColorAndLeave(const char* path, uint8_t color, int expectSaved) {
        ASSERT_EQ(pages_.LoadCOL(path, kNoTop), 1);
        pages_.PixelAt(1, 1) = color;
        EXPECT_EQ(pages_.SaveBMP(path), expectSaved);
    }
    uint8_t SavedColor(const char* path) { return ReadFileBytes(path)[1078 + 538 * 844 + 1]; }

    LoadPages pages_;
};

// The book folder goes away while the book is open, and comes back.
TEST_F(UnsavedPageTest, APageWhoseSaveFailedComesBackAndIsWrittenOnceTheFolderIsBack) {
    ASSERT_EQ(pages_.LoadCOL(kPage7, kNoTop), 1);
    pages_.PixelAt(1, 1) = 17;
    ASSERT_EQ(::rename("Save1001", "Away"), 0);
    EXPECT_EQ(pages_.SaveBMP(kPage7), 0);
    EXPECT_EQ(pages_.UnsavedPageCount(), 1);

    // Back on the page, its file gone with the folder: it is the colored page.
    EXPECT_EQ(pages_.LoadCOL(kPage7, kNoTop), 1);
    EXPECT_EQ(pages_.PixelAt(1, 1), 17);
    pages_.PixelAt(2, 2) = 18;
    EXPECT_EQ(pages_.SaveBMP(kPage7), 0);

    // The folder is back: saving another page writes the kept one too, with both fills.
    ASSERT_EQ(::rename("Away", "Save1001"), 0);
    ColorAndLeave(kPage9, 30, 1);
    EXPECT_EQ(pages_.UnsavedPageCount(), 0);
    EXPECT_EQ(SavedColor(kPage7), 17);
    EXPECT_EQ(ReadFileBytes(kPage7)[1078 + 537 * 844 + 2], 18);
    EXPECT_EQ(SavedColor(kPage9), 30);
    EXPECT_EQ(FolderEntries("Save1001"), (std::vector<std::string>{"p0007b.tl1", "p0009b.tl1"}));
}

TEST_F(UnsavedPageTest, ASaveOfTheKeptPageItselfForgetsIt) {
    ASSERT_EQ(pages_.LoadCOL(kPage7, kNoTop), 1);
    pages_.PixelAt(1, 1) = 40;
    ASSERT_EQ(::rename("Save1001", "Away"), 0);
    EXPECT_EQ(pages_.SaveBMP(kPage7), 0);
    ASSERT_EQ(::rename("Away", "Save1001"), 0);
    EXPECT_EQ(pages_.SaveBMP(kPage7), 1);
    EXPECT_EQ(pages_.UnsavedPageCount(), 0);
    EXPECT_EQ(SavedColor(kPage7), 40);
    // Loading now reads the file again.
    WriteFileBytes(kPage7, Blank());
    ASSERT_EQ(pages_.LoadCOL(kPage7, kNoTop), 1);
    EXPECT_EQ(pages_.PixelAt(1, 1), 225);
}

// Whoever runs the book, the superuser too: a page file made read-only stays as it is.
TEST_F(UnsavedPageTest, AReadOnlyPageFileIsNotReplaced) {
    namespace fs = std::filesystem;
    const FileBytes before = ReadFileBytes(kPage7);
    fs::permissions(kPage7, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    ColorAndLeave(kPage7, 50, 0);
    EXPECT_EQ(ReadFileBytes(kPage7), before);
    EXPECT_EQ(FolderEntries("Save1001"), (std::vector<std::string>{"p0007b.tl1", "p0009b.tl1"}));
    EXPECT_EQ(pages_.UnsavedPageCount(), 1);
    // Made writable again, the next save takes it.
    fs::permissions(kPage7, fs::perms::owner_write, fs::perm_options::add);
    ColorAndLeave(kPage9, 51, 1);
    EXPECT_EQ(SavedColor(kPage7), 50);
}

}  // namespace
