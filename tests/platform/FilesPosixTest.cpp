// Book files on POSIX: nothing that is not a regular file can make the open wait (a pipe without a
// writer blocks a plain open for reading for good), symbolic links are followed, and descriptors
// are left blocking and closed with their file.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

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

TEST_F(BookFileTest, APipeOrADeviceBehindALinkIsRefusedAtOnce) {
    ASSERT_EQ(mkfifo(Path("pipe").c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", Path("zero"));
    fs::create_symlink(Path("nowhere"), Path("dangling"));
    const Refused cases[] = {
        {"pipe", FileAccess::Read, ENXIO},           {"pipe", FileAccess::ReadWrite, ENXIO},
        {"pipe", FileAccess::AppendOrCreate, ENXIO}, {"pipe", FileAccess::CreateNew, EEXIST},
        {"zero", FileAccess::Read, ENXIO},           {"zero", FileAccess::ReadWrite, ENXIO},
        {"dangling", FileAccess::Read, ENOENT},
    };
    for (const Refused& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " access " + std::to_string(static_cast<int>(c.access)));
        errno = 0;
        platform::BookFile file = platform::open_book_file(Path(c.name).c_str(), c.access);
        EXPECT_FALSE(file.is_open());
        EXPECT_EQ(errno, c.error) << std::strerror(errno);
    }
}

TEST_F(BookFileTest, ASymlinkToARegularFileOpens) {
    const std::string target = Write("target", "abc");
    fs::create_symlink(target, Path("link"));
    platform::BookFile file = platform::open_book_file(Path("link").c_str());
    ASSERT_TRUE(file.is_open());
    EXPECT_EQ(file.size(), 3u);
}

TEST_F(BookFileTest, TheDescriptorReadsBlockingAndGoesWithAnAssignment) {
    platform::BookFile file = platform::open_book_file(Write("page", "xy").c_str());
    ASSERT_TRUE(file.is_open());
    // Reads must be plain blocking ones again, not left in the non-blocking mode of the open.
    EXPECT_EQ(fcntl(file.handle(), F_GETFL) & O_NONBLOCK, 0);
    const int handle = file.handle();
    file = platform::open_book_file(Path("missing").c_str());
    EXPECT_EQ(fcntl(handle, F_GETFD), -1);
}

}  // namespace
}  // namespace testing_platform
