// Book files: only regular files open, with their size, in the mode of their access.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

#include "BookFileFixture.h"
#include "platform/Files.h"

namespace testing_platform {
namespace {

using platform::FileAccess;
namespace fs = std::filesystem;

#ifdef _WIN32
const char* const kNullDevice = "NUL";
#else
const char* const kNullDevice = "/dev/null";
#endif

// A folder, a device and a missing name, for every way the book opens its files.
TEST_F(BookFileTest, AnythingButARegularFileIsRefused) {
    fs::create_directory(Path("folder"));
    // A missing name is tried only with the accesses that must not create it; AppendOrCreate would
    // make the file.
    const Refused cases[] = {
        {"folder", FileAccess::Read, EISDIR},           {"folder", FileAccess::ReadWrite, EISDIR},
        {"folder", FileAccess::AppendOrCreate, EISDIR}, {kNullDevice, FileAccess::Read, ENXIO},
        {kNullDevice, FileAccess::ReadWrite, ENXIO},    {"missing", FileAccess::Read, ENOENT},
        {"missing", FileAccess::ReadWrite, ENOENT},
    };
    for (const Refused& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " access " + std::to_string(static_cast<int>(c.access)));
        // Compares pointers, not text, which works because the table holds kNullDevice itself. The
        // device keeps its own name instead of being looked up in the test's folder.
        const std::string path = c.name == kNullDevice ? std::string(c.name) : Path(c.name);
        // Cleared for each case, so an error left by the one before cannot pass for this one's.
        errno = 0;
        platform::BookFile file = platform::open_book_file(path.c_str(), c.access);
        EXPECT_FALSE(file.is_open());
        EXPECT_EQ(errno, c.error) << std::strerror(errno);
        EXPECT_EQ(file.stream(), nullptr);
    }
    // Opening for reading and writing must not have created the file on its way to failing.
    EXPECT_FALSE(fs::exists(Path("missing")));
}

TEST_F(BookFileTest, ARegularFileOpensWithItsSizeAndReads) {
    const std::string path = Write("page", "T1 and some bytes");
    platform::BookFile file = platform::open_book_file(path.c_str());
    ASSERT_TRUE(file.is_open());
    EXPECT_EQ(file.size(), 17u);
    char buffer[32] = {};
    EXPECT_EQ(file.read(buffer, sizeof buffer), 17);
    // At the end a read gives 0. It must also leave the buffer alone, whose zero filling ends the
    // string compared below.
    EXPECT_EQ(file.read(buffer, sizeof buffer), 0);
    EXPECT_STREQ(buffer, "T1 and some bytes");
    EXPECT_TRUE(file.close());
    EXPECT_FALSE(file.is_open());
}

TEST_F(BookFileTest, CreateNewMakesOnlyAMissingFile) {
    platform::BookFile made = platform::open_book_file(Path("new").c_str(), FileAccess::CreateNew);
    ASSERT_TRUE(made.is_open());
    // The length is given because the bytes are zeros: measured as a string, the content would be
    // empty.
    ASSERT_TRUE(made.write("\0\0\0\0", 4));
    ASSERT_TRUE(made.close());
    EXPECT_EQ(fs::file_size(Path("new")), 4u);

    errno = 0;
    platform::BookFile again = platform::open_book_file(Path("new").c_str(), FileAccess::CreateNew);
    EXPECT_FALSE(again.is_open());
    EXPECT_EQ(errno, EEXIST);
}

TEST_F(BookFileTest, StreamsReadWriteAndAppendInTheModeOfTheirAccess) {
    const std::string path = Write("setting", "1234");
    {
        // The inner block ends the file's life, which closes it and writes out the buffered "ab"
        // before the content is read back.
        platform::BookFile file = platform::open_book_file(path.c_str(), FileAccess::ReadWrite);
        std::FILE* stream = file.stream();
        ASSERT_NE(stream, nullptr);
        // Asking again gives the same stream, so there is one buffer and one position for the
        // file.
        EXPECT_EQ(file.stream(), stream);
        char bytes[4];
        ASSERT_EQ(std::fread(bytes, 1, 4, stream), 4u);
        // C requires a repositioning between reading and writing on one stream. Going back to the
        // start also makes "ab" replace "12" and leaves "34", as this access does not truncate.
        std::rewind(stream);
        std::fputs("ab", stream);
    }
    EXPECT_EQ(ReadBack(path), "ab34");

    // The first round creates the file and the second must add to it, so two lines show that
    // neither open emptied it.
    for (int line = 0; line < 2; ++line) {
        platform::BookFile log = platform::open_book_file(Path("log").c_str(), FileAccess::AppendOrCreate);
        ASSERT_NE(log.stream(), nullptr);
        std::fputs("line\n", log.stream());
        EXPECT_TRUE(log.close());
    }
    EXPECT_EQ(ReadBack(Path("log")), "line\nline\n");
}

TEST_F(BookFileTest, MovingHandsTheFileOver) {
    const std::string path = Write("page", "xy");
    platform::BookFile first = platform::open_book_file(path.c_str());
    const int handle = first.handle();
    platform::BookFile second = std::move(first);
    // The source of a move has to report itself closed, or two objects would own one descriptor.
    EXPECT_FALSE(first.is_open());
    EXPECT_EQ(second.handle(), handle);
    EXPECT_EQ(second.size(), 2u);
    // Assigning the result of a failed open leaves the target closed; it does not keep its earlier
    // file.
    second = platform::open_book_file(Path("missing").c_str());
    EXPECT_FALSE(second.is_open());
}

}  // namespace
}  // namespace testing_platform
