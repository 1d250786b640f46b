// Page files made in the test, a private book folder as the current directory, and the one
// window of the test program on the real platform.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "pages/LoadPages.h"
#include "pages/PageActivity.h"

namespace platform {
class Window;
}

using FileBytes = std::vector<uint8_t>;

// Offsets of the header fields in a file.
enum : size_t {
    kBfType = 0,
    kBfSize = 2,
    kBfReserved1 = 6,
    kBfOffBits = 10,
    kBiSize = 14,
    kBiWidth = 18,
    kBiHeight = 22,
    kBiBitCount = 28,
    kBiCompression = 30,
    kBiSizeImage = 34,
    kBiClrUsed = 46,
};

template <typename T>
T FieldAt(const FileBytes& bytes, size_t offset) {
    T value;
    std::memcpy(&value, bytes.data() + offset, sizeof value);
    return value;
}
template <typename T>
void SetFieldAt(FileBytes& bytes, size_t offset, T value) {
    std::memcpy(bytes.data() + offset, &value, sizeof value);
}

// A blank page as delivered: one bit per pixel, set for area pixels; the filler bits at the end
// of each row are set too, so that a trace of them would show.
FileBytes MakeBlankPage(int width, int height, const std::function<bool(int x, int y)>& isArea,
                        uint16_t clearFlag = 0);
// A colored page as the program writes it; colour entry i has i as its fourth byte.
FileBytes MakeColoredPage(int width, int height, const std::function<uint8_t(int x, int y)>& index,
                          uint16_t clearFlag = 0);
// A true-colour image of the top or solution kind, every pixel of `bits` bits different.
FileBytes MakeTrueColorImage(int width, int height, int bits);

void WriteFileBytes(const std::string& path, const FileBytes& bytes);
FileBytes ReadFileBytes(const std::string& path);
bool FileExists(const std::string& path);
std::vector<std::string> FolderEntries(const std::string& folder);

// The page of the model as rows of colour indexes, top row first.
std::vector<uint8_t> PagePixels(LoadPages& pages);
// Puts a page of the given top-down colour indexes into the model, with the page colours.
void SetPage(LoadPages& pages, int width, int height, const std::vector<uint8_t>& topDown);

// The clock of every test: each reading moves it on by the step (1 ms unless set), and a test
// may move it on by more.
void SetTestClockStep(uint32_t ms);
void AdvanceTestClock(uint32_t ms);

// The test program's one main window, created on first use on the real window system.
platform::Window* TestWindow();

// Every test runs in a fresh folder holding an empty Save1001, as its current directory.
class BookFolderTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // What the fill and the clear did, in order.
    std::vector<PageActivity> activity_;
    // Message boxes shown, as "caption: text".
    std::vector<std::string> boxes_;

  private:
    std::filesystem::path folder_;
    std::filesystem::path previous_;
};
