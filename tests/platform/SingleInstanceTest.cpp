// One copy at a time: the lock in this and another process, unusable folders, the forward request.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "WindowFixture.h"
#include "platform/SingleInstance.h"

namespace testing_platform {
namespace {

using namespace platform;

constexpr const char* kName = "TALLYHUE01S-6f1c2a9e-3b7d-4c5e-9a21-0d8e4f6b7c13";

// Each test gets a private runtime folder of its own.
class RuntimeFolder {
public:
    explicit RuntimeFolder(mode_t mode) {
        static int made = 0;
        path_ = std::filesystem::temp_directory_path() /
                ("tallyhue-rt-" + std::to_string(getpid()) + "-" + std::to_string(++made));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directory(path_);
        chmod(path_.c_str(), mode);
        const char* old = std::getenv("XDG_RUNTIME_DIR");
        had_old_ = old != nullptr;
        if (had_old_) old_ = old;
        setenv("XDG_RUNTIME_DIR", path_.c_str(), 1);
    }
    ~RuntimeFolder() {
        if (had_old_) {
            setenv("XDG_RUNTIME_DIR", old_.c_str(), 1);
        } else {
            unsetenv("XDG_RUNTIME_DIR");
        }
        std::filesystem::remove_all(path_);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
    std::string old_;
    bool had_old_ = false;
};

TEST(InstanceLockTest, SecondLockInThisProcessFindsTheFirstAndAFreedLockCanBeTakenAgain) {
    RuntimeFolder folder(0700);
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
    RuntimeFolder folder(0700);
    InstanceLock lock;
    ASSERT_EQ(lock.acquire(kName), InstanceLock::Result::OnlyInstance);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        InstanceLock other;
        _exit(other.acquire(kName) == InstanceLock::Result::AlreadyRunning ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST(InstanceLockTest, FolderOthersCanReachOrThatIsMissingIsUnavailable) {
    {
        RuntimeFolder shared(0777);
        InstanceLock lock;
        EXPECT_EQ(lock.acquire(kName), InstanceLock::Result::Unavailable);
        EXPECT_FALSE(std::filesystem::exists(shared.path() / (std::string(kName) + ".lock")));
    }
    RuntimeFolder folder(0700);
    setenv("XDG_RUNTIME_DIR", (folder.path() / "missing").c_str(), 1);
    InstanceLock lock;
    EXPECT_EQ(lock.acquire(kName), InstanceLock::Result::Unavailable);
}

using ForwardTest = WindowTest;

TEST_F(ForwardTest, SecondCopyBringsTheFirstForwardOnlyOnceItsWindowIsPublished) {
    RuntimeFolder folder(0700);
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

}  // namespace
}  // namespace testing_platform
