// Writing a page back never destroys the page file: a save that cannot finish leaves the old
// file whole and no temporary behind; a save that finishes gives the file ordinary permissions,
// and one whose only failure was the folder's sync is made. (Limits, users and modes: POSIX's.)
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <ostream>

#include "PageFixtures.h"

namespace {

const char* const kPage = "./Save1001/p0007b.tl1";

// Runs `save` in a child process, so that what it does to its limits and its user stays there,
// and returns SaveBMP's result as the child's exit code.
int SaveInChild(const std::function<void()>& prepare, LoadPages& pages) {
    pid_t child = ::fork();
    if (child == 0) {
        prepare();
        ::_exit(pages.SaveBMP(kPage));
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The superuser writes anywhere and opens any folder: the child saves as an ordinary user.
void SaveAsAnOrdinaryUser() {
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(99);
}

struct FailingSave {
    const char* name;
    std::function<void()> prepare;  // in the child, before it saves
};
void PrintTo(const FailingSave& c, std::ostream* os) { *os << c.name; }

class SaveFailureTest : public BookFolderTest, public ::testing::WithParamInterface<FailingSave> {};

TEST_P(SaveFailureTest, LeavesTheOldFileWholeAndReturnsZero) {
    const FileBytes old = MakeBlankPage(844, 540, [](int x, int) { return x % 3 != 0; });
    WriteFileBytes(kPage, old);
    LoadPages pages;
    ASSERT_EQ(pages.LoadCOL(kPage, "./Save1001/none"), 1);
    pages.PixelAt(5, 5) = 17;
    ASSERT_EQ(::chmod(".", 0755), 0);  // the unprivileged child must reach the book folder

    EXPECT_EQ(SaveInChild(GetParam().prepare, pages), 0);
    EXPECT_EQ(ReadFileBytes(kPage), old);
    EXPECT_EQ(FolderEntries("Save1001"), std::vector<std::string>{"p0007b.tl1"});
    ::chmod("Save1001", 0755);
}

INSTANTIATE_TEST_SUITE_P(Saves, SaveFailureTest,
                         ::testing::Values(FailingSave{"ReadOnlyFolder",
                                                       [] {
                                                           ::chmod("Save1001", 0555);
                                                           SaveAsAnOrdinaryUser();
                                                       }},
                                           FailingSave{"FullFileSystem",
                                                       [] {
                                                           // Writes past 64 KiB fail as on a full disk,
                                                           // without the signal.
                                                           ::signal(SIGXFSZ, SIG_IGN);
                                                           rlimit limit{65536, 65536};
                                                           ::setrlimit(RLIMIT_FSIZE, &limit);
                                                       }}),
                         [](const auto& info) { return std::string(info.param.name); });

class SavePermissionTest : public BookFolderTest, public ::testing::WithParamInterface<mode_t> {};

TEST_P(SavePermissionTest, ReplacesThePageWithReadableByOthersLessTheUmask) {
    WriteFileBytes(kPage, MakeBlankPage(844, 540, [](int, int) { return true; }));
    LoadPages pages;
    ASSERT_EQ(pages.LoadCOL(kPage, "./Save1001/none"), 1);
    pages.PixelAt(0, 0) = 42;
    const mode_t previous = ::umask(GetParam());
    const int saved = pages.SaveBMP(kPage);
    ::umask(previous);
    ASSERT_EQ(saved, 1);

    struct stat info {};
    ASSERT_EQ(::stat(kPage, &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0644 & ~GetParam());
    const FileBytes bytes = ReadFileBytes(kPage);
    ASSERT_EQ(bytes.size(), 456838u);
    EXPECT_EQ(bytes[1078 + 539 * 844], 42);  // page point (0, 0) starts the last row
    EXPECT_EQ(FolderEntries("Save1001"), std::vector<std::string>{"p0007b.tl1"});
}

INSTANTIATE_TEST_SUITE_P(Umasks, SavePermissionTest,
                         ::testing::Values(mode_t{022}, mode_t{077}, mode_t{002}));

// The folder cannot be opened to sync it (no read permission), but the rename was made: saved.
TEST_F(BookFolderTest, ASaveWhoseFolderCannotBeSyncedIsMade) {
    WriteFileBytes(kPage, MakeBlankPage(844, 540, [](int, int) { return true; }));
    LoadPages pages;
    ASSERT_EQ(pages.LoadCOL(kPage, "./Save1001/none"), 1);
    pages.PixelAt(1, 1) = 60;
    ASSERT_EQ(::chmod(".", 0755), 0);
    ASSERT_EQ(::chmod(kPage, 0666), 0);
    ASSERT_EQ(::chmod("Save1001", 0333), 0);
    const int saved = SaveInChild(SaveAsAnOrdinaryUser, pages);
    ::chmod("Save1001", 0755);
    EXPECT_EQ(saved, 1);
    EXPECT_EQ(ReadFileBytes(kPage)[1078 + 538 * 844 + 1], 60);  // page point (1, 1)
}

}  // namespace
