// The real program on the offscreen window system, driven for a long while by random input of the
// kind a child gives: clicks on the page, colour tabs and swatches, page turns, clears, the
// solution and About dialogs. Afterwards it ends with exit code 0, every page file is whole,
// nothing else lies in the book folder, no message was shown, and memory stayed flat (leaks are
// the leak checker's, in the sanitizer build).
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "app/StartUp.h"
#include "pages/LoadPages.h"
#include "pages/PageCounter.h"
#include "platform/Input.h"
#include "platform/MessageBox.h"
#include "platform/Messages.h"
#include "screen/ScreenLayout.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
constexpr bool kSanitized = __has_feature(address_sanitizer);
#else
constexpr bool kSanitized = false;
#endif

int Actions() {
    const char* wanted = std::getenv("TALLYHUE_SOAK_ACTIONS");
    return wanted != nullptr ? std::atoi(wanted) : 2000;
}

size_t ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    size_t pages = 0;
    size_t resident = 0;
    statm >> pages >> resident;
    return resident * static_cast<size_t>(::sysconf(_SC_PAGESIZE));
}

void Click(int x, int y) {
    platform::inject_mouse_move(x, y);
    platform::inject_mouse_button(x, y, true);
    platform::inject_mouse_button(x, y, false);
}

void ClickSlot(const ButtonSlot& slot) { Click(slot.x + slot.cx / 2, slot.y + slot.cy / 2); }

void PressKey(uint32_t vk) {
    platform::inject_key(vk, true);
    platform::inject_key(vk, false);
}

// A letter as typed: the key, with its character between going down and coming up.
void TypeLetter(char upper) {
    const char text[2] = {static_cast<char>(upper - 'A' + 'a'), 0};
    platform::inject_key(static_cast<uint32_t>(upper), true);
    platform::inject_text(text);
    platform::inject_key(static_cast<uint32_t>(upper), false);
}

// Gives the program random input from its own thread, as the devices would.
class Child {
  public:
    explicit Child(int actions) : actions_(actions), random_(7) {}

    void Play(const std::atomic<bool>& ended) {
        std::this_thread::sleep_for(1500ms);
        PressKey(platform::VK_RETURN);  // past the intro
        std::this_thread::sleep_for(1500ms);
        for (int action = 0; action < actions_ && !ended; ++action) {
            OneAction();
            if (action % 50 == 0) resident_.push_back(ResidentBytes());
            std::this_thread::sleep_for(std::chrono::milliseconds(Between(2, 8)));
        }
        // Quit, and Enter on the goodbye screen, until the program has ended. The pointer moves
        // first, as a hand on the mouse does: a clicked button keeps the keys until it does.
        while (!ended) {
            platform::inject_mouse_move(Between(90, 933), Between(138, 677));
            PressKey(platform::VK_ESCAPE);
            TypeLetter('Q');
            std::this_thread::sleep_for(800ms);
            PressKey(platform::VK_RETURN);
            std::this_thread::sleep_for(1200ms);
        }
    }

    const std::vector<size_t>& Resident() const { return resident_; }

  private:
    int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

    void OneAction() {
        const int choice = Between(0, 99);
        if (choice < 40) {
            Click(Between(90, 933), Between(138, 677));  // somewhere on the page
        } else if (choice < 55) {
            ClickSlot(PaletteTabs[Between(0, 7)]);
        } else if (choice < 75) {
            ClickSlot(PaletteSwatches[Between(0, 27)]);
        } else if (choice < 83) {
            if (Between(0, 1))
                ClickSlot(CommandButtons[Between(6, 7)]);
            else
                PressKey(Between(0, 1) ? platform::VK_NEXT : platform::VK_PRIOR);
        } else if (choice < 88) {
            TypeLetter('C');
        } else if (choice < 91) {
            ClickSlot(CommandButtons[4]);  // Solve: the question, then Yes or No
            std::this_thread::sleep_for(60ms);
            Click(Between(0, 1) ? 440 : 580, 489);
            std::this_thread::sleep_for(60ms);
            PressKey(platform::VK_ESCAPE);
        } else if (choice < 94) {
            TypeLetter('I');
            std::this_thread::sleep_for(60ms);
            PressKey(platform::VK_ESCAPE);
        } else {
            PressKey(platform::VK_ESCAPE);  // whatever dialog is still up
        }
    }

    int actions_;
    std::mt19937 random_;
    std::vector<size_t> resident_;
};

TEST(SoakTest, RandomInputThroughTheRealWindowProcedureLosesNothingAndKeepsMemoryFlat) {
    const fs::path folder = fs::temp_directory_path() / ("tallyhue-soak-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::copy(fs::path(TALLYHUE_SOURCE_DIR_FOR_TESTS) / "book", folder, fs::copy_options::recursive);
    fs::create_directory(folder / "runtime");
    fs::permissions(folder / "runtime", fs::perms::owner_all);
    const fs::path previous = fs::current_path();
    fs::current_path(folder);
    // A lock of its own, so that a copy of the program running elsewhere on the machine is not met.
    ::setenv("XDG_RUNTIME_DIR", (folder / "runtime").c_str(), 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    ::setenv("CUPS_SERVER", "/nonexistent/tallyhue-soak/cups.sock", 1);
    std::vector<std::string> boxes;
    platform::set_message_box_observer(
        [&](std::string_view text, std::string_view, unsigned) { boxes.emplace_back(text); });

    Child child(Actions());
    std::atomic<bool> ended = false;
    std::thread driver([&] { child.Play(ended); });
    const int exitCode = WinMain();
    ended = true;
    driver.join();
    platform::set_message_box_observer(nullptr);

    EXPECT_EQ(exitCode, 0);
    EXPECT_TRUE(boxes.empty()) << boxes.front();
    int colored = 0;
    for (int position = 0; position < kPagePositions; ++position) {
        LoadPages pages;
        ASSERT_EQ(pages.LoadCOL(PageFileNames[position], TopFileNames[position]), 1)
            << PageFileNames[position];
        EXPECT_EQ(pages.Width(), 844);
        EXPECT_EQ(pages.Height(), 540);
        const auto size = fs::file_size(PageFileNames[position]);
        EXPECT_TRUE(size == 456838u || pages.m_bmp.bmiHeader.biSizeImage == 455760u)
            << PageFileNames[position];
        colored += size == 456838u;
    }
    // The pages turned and were saved: the input did reach the book.
    EXPECT_GE(colored, 2);
    std::vector<std::string> others;
    for (const auto& entry : fs::directory_iterator("Save1001")) {
        const std::string name = entry.path().filename();
        if (name.size() != 10 || name[0] != 'p') others.push_back(name);
    }
    EXPECT_TRUE(others.empty()) << others.front();

    // Memory settles once every page, dialog and sound has been met; the sanitizer's quarantine
    // would hide that, so there the leak checker has the word.
    const std::vector<size_t>& resident = child.Resident();
    ASSERT_GE(resident.size(), 8u);
    const size_t settled = resident[resident.size() / 4];
    const size_t highest = *std::max_element(resident.begin() + resident.size() / 4, resident.end());
    std::printf("resident memory over %zu samples: %zu MiB after a quarter, at most %zu MiB after\n",
                resident.size(), settled >> 20, highest >> 20);
    if (!kSanitized) {
        EXPECT_LT(highest - std::min(highest, settled), size_t{24} << 20)
            << "resident memory grew from " << settled << " to " << highest << " bytes";
    }
    fs::current_path(previous);
    fs::remove_all(folder);
}

}  // namespace
