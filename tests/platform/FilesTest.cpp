// Book files: only regular files open, and nothing that is not one can make the open wait.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/Files.h"

namespace testing_platform {
namespace {

using platform::FileAccess;
namespace fs = std::filesystem;

class BookFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() / ("tallyhue-files-" + std::to_string(getpid()));
        fs::remove_all(folder_);
        fs::create_directory(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    std::string Path(const char* name) const { return (folder_ / name).string(); }
    std::string Write(const char* name, const std::string& content) const {
        std::ofstream(Path(name), std::ios::binary) << content;
        return Path(name);
    }
    static std::string ReadBack(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    fs::path folder_;
};

struct Refused {
    const char* name;
    FileAccess access;
    int error;
};

// Each kind of name that is not a regular file, for every way the book opens its files. None of
// these may wait: a pipe without a writer blocks a plain open for reading for good.
TEST_F(BookFileTest, AnythingButARegularFileIsRefusedAtOnce) {
    ASSERT_EQ(mkfifo(Path("pipe").c_str(), 0600), 0);
    fs::create_directory(Path("folder"));
    fs::create_symlink("/dev/zero", Path("zero"));
    fs::create_symlink(Path("nowhere"), Path("dangling"));
    const Refused cases[] = {
        {"pipe", FileAccess::Read, ENXIO},
        {"pipe", FileAccess::ReadWrite, ENXIO},
        {"pipe", FileAccess::AppendOrCreate, ENXIO},
        {"pipe", FileAccess::CreateNew, EEXIST},
        {"folder", FileAccess::Read, EISDIR},
        {"folder", FileAccess::ReadWrite, EISDIR},
        {"folder", FileAccess::AppendOrCreate, EISDIR},
        {"zero", FileAccess::Read, ENXIO},
        {"zero", FileAccess::ReadWrite, ENXIO},
        {"missing", FileAccess::Read, ENOENT},
        {"missing", FileAccess::ReadWrite, ENOENT},
        {"dangling", FileAccess::Read, ENOENT},
    };
    for (const Refused& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " access " + std::to_string(static_cast<int>(c.access)));
        errno = 0;
        platform::BookFile file = platform::open_book_file(Path(c.name).c_str(), c.access);
        EXPECT_FALSE(file.is_open());
        EXPECT_EQ(errno, c.error) << std::strerror(errno);
        EXPECT_EQ(file.stream(), nullptr);
    }
    EXPECT_FALSE(fs::exists(Path("missing")));
}

TEST_F(BookFileTest, ARegularFileOpensWithItsSizeAndReadsBlocking) {
    const std::string path = Write("page", "T1 and some bytes");
    platform::BookFile file = platform::open_book_file(path.c_str());
    ASSERT_TRUE(file.is_open());
    EXPECT_EQ(file.size(), 17u);
    char buffer[32] = {};
    EXPECT_EQ(file.read(buffer, sizeof buffer), 17);
    EXPECT_EQ(file.read(buffer, sizeof buffer), 0);
    EXPECT_STREQ(buffer, "T1 and some bytes");
    // Reads must be plain blocking ones again, not left in the non-blocking mode of the open.
    EXPECT_EQ(fcntl(file.handle(), F_GETFL) & O_NONBLOCK, 0);
    EXPECT_TRUE(file.close());
    EXPECT_FALSE(file.is_open());
}

TEST_F(BookFileTest, ASymlinkToARegularFileOpens) {
    const std::string target = Write("target", "abc");
    fs::create_symlink(target, Path("link"));
    platform::BookFile file = platform::open_book_file(Path("link").c_str());
    ASSERT_TRUE(file.is_open());
    EXPECT_EQ(file.size(), 3u);
}

TEST_F(BookFileTest, CreateNewMakesOnlyAMissingFile) {
    platform::BookFile made = platform::open_book_file(Path("new").c_str(), FileAccess::CreateNew);
    ASSERT_TRUE(made.is_open());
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
        platform::BookFile file = platform::open_book_file(path.c_str(), FileAccess::ReadWrite);
        std::FILE* stream = file.stream();
        ASSERT_NE(stream, nullptr);
        EXPECT_EQ(file.stream(), stream);
        char bytes[4];
        ASSERT_EQ(std::fread(bytes, 1, 4, stream), 4u);
        std::rewind(stream);
        std::fputs("ab", stream);
    }
    EXPECT_EQ(ReadBack(path), "ab34");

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
    EXPECT_FALSE(first.is_open());
    EXPECT_EQ(second.handle(), handle);
    EXPECT_EQ(second.size(), 2u);
    second = platform::open_book_file(Path("missing").c_str());
    EXPECT_FALSE(second.is_open());
    // The descriptor went with the assignment.
    EXPECT_EQ(fcntl(handle, F_GETFD), -1);
}

}  // namespace
}  // namespace testing_platform
