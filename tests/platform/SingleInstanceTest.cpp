// One copy at a time: the lock in this and another process, the fallback folder whatever another
// user made in its place, the lock on the book folder, the forward request, and a slot that no
// silent client can hold.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>

#include "WindowFixture.h"
#include "platform/SingleInstance.h"

namespace testing_platform {
namespace {

using namespace platform;
namespace fs = std::filesystem;

constexpr const char* kName = "TALLYHUE01S-6f1c2a9e-3b7d-4c5e-9a21-0d8e4f6b7c13";

void SetOrUnset(const char* variable, const std::optional<std::string>& value) {
    value ? setenv(variable, value->c_str(), 1) : unsetenv(variable);
}

std::optional<std::string> Get(const char* variable) {
    const char* value = std::getenv(variable);
    return value ? std::optional<std::string>(value) : std::nullopt;
}

// Each test gets a folder of its own: TMPDIR (where the fallback lock folders go), a book folder
// as the current directory, and XDG_RUNTIME_DIR a private folder unless the test says otherwise.
class Sandbox {
  public:
    Sandbox() {
        static int made = 0;
        root_ = fs::temp_directory_path() /
                ("tallyhue-rt-" + std::to_string(getpid()) + "-" + std::to_string(++made));
        fs::remove_all(root_);
        fs::create_directories(root_ / "tmp");
        fs::create_directories(root_ / "book");
        chmod(root_.c_str(), 0755);
        old_runtime_ = Get("XDG_RUNTIME_DIR");
        old_tmp_ = Get("TMPDIR");
        old_folder_ = fs::current_path();
        setenv("TMPDIR", (root_ / "tmp").c_str(), 1);
        UseRuntime("runtime", 0700);
        fs::current_path(root_ / "book");
    }
    ~Sandbox() {
        fs::current_path(old_folder_);
        SetOrUnset("XDG_RUNTIME_DIR", old_runtime_);
        SetOrUnset("TMPDIR", old_tmp_);
        fs::remove_all(root_);
    }
    // XDG_RUNTIME_DIR names a new folder of this mode.
    fs::path UseRuntime(const std::string& name, mode_t mode) {
        fs::create_directories(root_ / name);
        chmod((root_ / name).c_str(), mode);
        setenv("XDG_RUNTIME_DIR", (root_ / name).c_str(), 1);
        return root_ / name;
    }
    fs::path Tmp() const { return root_ / "tmp"; }
    fs::path Fallback() const { return Tmp() / ("tallyhue-" + std::to_string(geteuid())); }
    fs::path Root() const { return root_; }

  private:
    fs::path root_;
    fs::path old_folder_;
    std::optional<std::string> old_runtime_;
    std::optional<std::string> old_tmp_;
};

// A second lock taken in another process.
InstanceLock::Result AcquireInChild() {
    pid_t child = fork();
    if (child == 0) {
        InstanceLock other;
        _exit(static_cast<int>(other.acquire(kName)));
    }
    int status = 0;
    waitpid(child, &status, 0);
    return static_cast<InstanceLock::Result>(WIFEXITED(status) ? WEXITSTATUS(status) : 99);
}

TEST(InstanceLockTest, SecondLockInThisProcessFindsTheFirstAndAFreedLockCanBeTakenAgain) {
    Sandbox sandbox;
    auto first = std::make_unique<InstanceLock>();
    EXPECT_EQ(first->acquire(kName), InstanceLock::Result::OnlyInstance);
    EXPECT_TRUE(first->held());
    InstanceLock second;
    EXPECT_EQ(second.acquire(kName), InstanceLock::Result::AlreadyRunning);
    EXPECT_FALSE(second.held());
    first.reset();
    InstanceLock third;
    EXPECT_EQ(third.acquire(kName), InstanceLock::Result::OnlyInstance);
}

TEST(InstanceLockTest, AnotherProcessFindsTheFirst) {
    Sandbox sandbox;
    InstanceLock lock;
    ASSERT_EQ(lock.acquire(kName), InstanceLock::Result::OnlyInstance);
    EXPECT_EQ(AcquireInChild(), InstanceLock::Result::AlreadyRunning);
}

// What stands at the fallback folder's name before the program starts, made by us or (as root) by
// another user; and where the lock must then be.
struct Precreated {
    const char* name;
    bool needsRoot;
    std::function<void(const fs::path& fallback)> make;
    bool usesTheName;  // the lock lies in the folder of that name, else in a new folder of ours
};
void PrintTo(const Precreated& c, std::ostream* os) { *os << c.name; }

constexpr uid_t kOtherUser = 65534;

void MakeFolder(const fs::path& path, mode_t mode, uid_t owner) {
    fs::create_directory(path);
    chmod(path.c_str(), mode);
    if (owner != geteuid()) {
        ASSERT_EQ(chown(path.c_str(), owner, owner), 0);
    }
}

const Precreated kPrecreated[] = {
    {"Nothing", false, [](const fs::path&) {}, true},
    {"OurFolderOpenToAll", false, [](const fs::path& f) { MakeFolder(f, 0755, geteuid()); }, true},
    {"OurFolderWritableByAll", false, [](const fs::path& f) { MakeFolder(f, 0777, geteuid()); }, true},
    {"AFile", false, [](const fs::path& f) { std::ofstream(f) << "x"; }, false},
    {"ALinkToOurPrivateFolder", false,
     [](const fs::path& f) {
         MakeFolder(f.string() + "-elsewhere", 0700, geteuid());
         fs::create_directory_symlink(f.string() + "-elsewhere", f);
     },
     false},
    {"AnotherUsersFolder", true, [](const fs::path& f) { MakeFolder(f, 0777, kOtherUser); }, false},
    {"AnotherUsersPrivateFolder", true, [](const fs::path& f) { MakeFolder(f, 0700, kOtherUser); }, false},
    {"AnotherUsersLockInOurOpenFolder", true,
     [](const fs::path& f) {
         MakeFolder(f, 0777, geteuid());
         const fs::path lock = f / (std::string(kName) + ".lock");
         std::ofstream(lock) << "";
         chmod(lock.c_str(), 0666);
         ASSERT_EQ(chown(lock.c_str(), kOtherUser, kOtherUser), 0);
     },
     false},
};

class FallbackFolderTest : public ::testing::TestWithParam<Precreated> {};

// With no runtime folder, and with one that is not private: whatever stood there first, one copy
// takes the lock, a second one (another process, another book) finds it, and nobody else can reach it.
TEST_P(FallbackFolderTest, OneCopyHoldsALockThatNoOtherUserCanReach) {
    const Precreated& c = GetParam();
    if (c.needsRoot && geteuid() != 0) GTEST_SKIP() << "needs root to make files of another user";
    for (const bool runtimeSet : {false, true}) {
        SCOPED_TRACE(runtimeSet ? "XDG_RUNTIME_DIR open to others" : "XDG_RUNTIME_DIR unset");
        Sandbox sandbox;
        runtimeSet ? (void)sandbox.UseRuntime("shared", 0777) : (void)unsetenv("XDG_RUNTIME_DIR");
        c.make(sandbox.Fallback());

        InstanceLock lock;
        ASSERT_EQ(lock.acquire(kName), InstanceLock::Result::OnlyInstance);
        fs::create_directories(sandbox.Root() / "book2");
        fs::current_path(sandbox.Root() / "book2");
        EXPECT_EQ(AcquireInChild(), InstanceLock::Result::AlreadyRunning);

        // The lock file is ours, in a private folder of ours under TMPDIR.
        fs::path found;
        for (const auto& entry : fs::recursive_directory_iterator(sandbox.Tmp())) {
            if (entry.path().filename() == std::string(kName) + ".lock") {
                struct stat info {};
                lstat(entry.path().c_str(), &info);
                if (info.st_uid == geteuid()) found = entry.path();
            }
        }
        ASSERT_FALSE(found.empty());
        struct stat folder {};
        ASSERT_EQ(lstat(found.parent_path().c_str(), &folder), 0);
        EXPECT_TRUE(S_ISDIR(folder.st_mode));
        EXPECT_EQ(folder.st_uid, geteuid());
        EXPECT_EQ(folder.st_mode & 077, 0u);
        EXPECT_EQ(found.parent_path() == sandbox.Fallback(), c.usesTheName);
        EXPECT_TRUE(!runtimeSet || fs::is_empty(sandbox.Root() / "shared"));
    }
}

INSTANTIATE_TEST_SUITE_P(Precreated, FallbackFolderTest, ::testing::ValuesIn(kPrecreated),
                         [](const auto& info) { return std::string(info.param.name); });

// A copy whose runtime folder is another (another session of the user, another user) still may
// not open the same book; on another book it may.
TEST(InstanceLockTest, TheBookFolderIsLockedWhateverTheRuntimeFolder) {
    Sandbox sandbox;
    InstanceLock lock;
    ASSERT_EQ(lock.acquire(kName), InstanceLock::Result::OnlyInstance);
    sandbox.UseRuntime("runtime2", 0700);
    EXPECT_EQ(AcquireInChild(), InstanceLock::Result::AlreadyRunning);
    fs::create_directories(sandbox.Root() / "book2");
    fs::current_path(sandbox.Root() / "book2");
    EXPECT_EQ(AcquireInChild(), InstanceLock::Result::OnlyInstance);
}

using ForwardTest = WindowTest;

TEST_F(ForwardTest, SecondCopyBringsTheFirstForwardOnlyOnceItsWindowIsPublished) {
    Sandbox sandbox;
    InstanceLock lock;
    ASSERT_EQ(lock.acquire(kName), InstanceLock::Result::OnlyInstance);
    EXPECT_FALSE(request_first_instance_forward(kName));  // no window published yet

    enable_window(main_, false);
    set_focus(nullptr);
    publish_main_window(kName, main_);
    EXPECT_TRUE(request_first_instance_forward(kName));
    pump();
    EXPECT_TRUE(is_window_enabled(main_));
    EXPECT_EQ(get_focus(), main_);
    publish_main_window(kName, nullptr);
    EXPECT_FALSE(request_first_instance_forward(kName));
}

// Clients that connect and say nothing, or say something else, hold nothing up: every pump
// returns at once, and a real request behind them is served.
TEST_F(ForwardTest, SilentOrStrangeClientsNeverHoldTheUserInterface) {
    Sandbox sandbox;
    InstanceLock lock;
    ASSERT_EQ(lock.acquire(kName), InstanceLock::Result::OnlyInstance);
    publish_main_window(kName, main_);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    for (const auto& entry : fs::directory_iterator(Get("XDG_RUNTIME_DIR").value())) {
        if (entry.is_socket())
            std::strncpy(address.sun_path, entry.path().c_str(), sizeof address.sun_path - 1);
    }
    ASSERT_NE(address.sun_path[0], '\0');
    std::vector<int> clients;
    auto connect_client = [&](const char* says) {
        int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        ASSERT_EQ(connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        if (says != nullptr) {
            ASSERT_GT(send(fd, says, std::strlen(says), MSG_NOSIGNAL), 0);
        }
        clients.push_back(fd);
    };
    for (int i = 0; i < 2; ++i) connect_client(nullptr);
    connect_client("forward TALLYHUE01S-someone-else\n");
    connect_client("forw");  // half a request, never finished

    enable_window(main_, false);
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 20; ++i) pump();
    // Waiting on the three quiet ones for a moment each would already pass this.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(450));
    EXPECT_FALSE(is_window_enabled(main_));

    EXPECT_TRUE(request_first_instance_forward(kName));
    pump();
    EXPECT_TRUE(is_window_enabled(main_));
    publish_main_window(kName, nullptr);
    for (int fd : clients) close(fd);
}

}  // namespace
}  // namespace testing_platform
