// A save that is cut off at any moment (the program killed, the power gone) leaves every page file
// either as it was or as the new save wrote it, never anything between, and temporary files of
// cut-off saves do not pile up.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bitset>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "pages/LoadPages.h"
#include "pages/PageCounter.h"
#include "platform/MessageBox.h"

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<char>;

Bytes ReadBytes(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(file), {});
}

int Kills() {
    const char* wanted = std::getenv("TALLYHUE_SOAK_KILLS");
    return wanted != nullptr ? std::atoi(wanted) : 250;
}

class SaveKillTest : public ::testing::Test {
  protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() / ("tallyhue-save-kill-" + std::to_string(::getpid()));
        fs::create_directories(folder_);
        fs::copy(fs::path(TALLYHUE_SOURCE_DIR_FOR_TESTS) / "book" / "Save1001", folder_ / "Save1001");
        for (const char* page : PageFileNames) delivered_.push_back(ReadBytes(folder_ / page));
        platform::set_message_box_observer(
            [this](std::string_view text, std::string_view, unsigned) { boxes_.emplace_back(text); });
    }
    void TearDown() override {
        platform::set_message_box_observer(nullptr);
        fs::remove_all(folder_);
    }

    // Starts the saving program in the book folder and kills it after `delay`.
    void RunAndKill(std::chrono::microseconds delay) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            if (::chdir(folder_.c_str()) != 0) ::_exit(3);
            ::execl(SAVE_DRIVER, SAVE_DRIVER, nullptr);
            ::_exit(4);
        }
        ::usleep(static_cast<useconds_t>(delay.count()));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        // Ended by the kill, not by a failed load or save of its own.
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saving program ended with " << WEXITSTATUS(status);
    }

    // The page at `position` is the delivered file, or a whole colored page of one colour over the
    // delivered outline.
    void ExpectWholePage(int position) {
        const fs::path file = folder_ / PageFileNames[position];
        if (ReadBytes(file) == delivered_[position]) return;
        LoadPages original;
        LoadPages saved;
        const fs::path top = folder_ / TopFileNames[position];
        WriteDelivered(position);
        ASSERT_EQ(original.LoadCOL(scratch_.c_str(), top.c_str()), 1);
        ASSERT_EQ(saved.LoadCOL(file.c_str(), top.c_str()), 1) << file << " does not load";
        ASSERT_EQ(fs::file_size(file), 456838u) << file;
        ASSERT_EQ(saved.Width(), original.Width());
        ASSERT_EQ(saved.Height(), original.Height());
        bool sameOutline = true;
        std::bitset<256> areaColors;
        for (int y = 0; y < saved.Height(); ++y) {
            for (int x = 0; x < saved.Width(); ++x) {
                sameOutline = sameOutline && (saved.PixelAt(x, y) == 0) == (original.PixelAt(x, y) == 0);
                areaColors.set(saved.PixelAt(x, y));
            }
        }
        EXPECT_TRUE(sameOutline) << file << " lost its outline";
        areaColors.reset(0);
        EXPECT_EQ(areaColors.count(), 1u) << file << " holds parts of two saves";
    }

    void WriteDelivered(int position) {
        scratch_ = folder_ / "delivered.tl1";
        std::ofstream(scratch_, std::ios::binary)
            .write(delivered_[position].data(), static_cast<std::streamsize>(delivered_[position].size()));
    }

    std::vector<std::string> TemporaryFiles() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder_ / "Save1001")) {
            const std::string name = entry.path().filename();
            if (name.size() != 10 || name[0] != 'p') names.push_back(name);
        }
        return names;
    }

    fs::path folder_;
    fs::path scratch_;
    std::vector<Bytes> delivered_;
    std::vector<std::string> boxes_;
};

TEST_F(SaveKillTest, EveryPageFileIsTheOldOrTheNewSaveAfterAKillAtAnyMoment) {
    std::mt19937 random(20240611);
    // Up to about half a round of the six saves, so that kills fall on every part of each save.
    std::uniform_int_distribution<int> delay(0, 40000);
    const int kills = Kills();
    for (int kill = 0; kill < kills; ++kill) {
        RunAndKill(std::chrono::microseconds(delay(random)));
        if (HasFatalFailure()) return;
        for (int position = 0; position < kPagePositions; ++position) {
            ExpectWholePage(position);
            if (HasFatalFailure()) return;
        }
        // What a cut-off save leaves behind is bounded: at most one temporary per page.
        ASSERT_LE(TemporaryFiles().size(), static_cast<size_t>(kPagePositions)) << "after kill " << kill;
    }
    EXPECT_TRUE(boxes_.empty());
}

}  // namespace
