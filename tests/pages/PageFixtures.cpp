// Builders of page files and the book folder of each test.
#include "PageFixtures.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/Clock.h"
#include "platform/Input.h"
#include "platform/MessageBox.h"
#include "platform/Window.h"
#include "support/UniqueFolder.h"

namespace {

// Stamps the headers over a buffer that already has its final length, because bfSize is taken from
// bytes.size(). The fields not set here, such as biCompression, keep the zeros the builders filled
// the buffer with. SetFieldAt does no bounds check, so the buffer must hold at least the 54 header
// bytes.
void PutHeaders(FileBytes& bytes, int width, int height, int bits, uint32_t offBits, uint32_t sizeImage,
                uint16_t clearFlag, uint32_t colorsUsed) {
    SetFieldAt<uint16_t>(bytes, kBfType, BFTYPE);
    SetFieldAt<uint32_t>(bytes, kBfSize, static_cast<uint32_t>(bytes.size()));
    SetFieldAt<uint16_t>(bytes, kBfReserved1, clearFlag);
    SetFieldAt<uint32_t>(bytes, kBfOffBits, offBits);
    SetFieldAt<uint32_t>(bytes, kBiSize, 40);
    SetFieldAt<int32_t>(bytes, kBiWidth, width);
    SetFieldAt<int32_t>(bytes, kBiHeight, height);
    SetFieldAt<uint16_t>(bytes, 26, 1);  // biPlanes
    SetFieldAt<uint16_t>(bytes, kBiBitCount, static_cast<uint16_t>(bits));
    SetFieldAt<uint32_t>(bytes, kBiSizeImage, sizeImage);
    SetFieldAt<int32_t>(bytes, 38, 2835);  // 72 dpi
    SetFieldAt<int32_t>(bytes, 42, 2835);
    SetFieldAt<uint32_t>(bytes, kBiClrUsed, colorsUsed);
}

// The clock's state belongs to the whole test program: SetUp resets the step but not the time, so
// time runs on from one test to the next.
uint32_t TestClockNow = 1000;
uint32_t TestClockStep = 1;
// The step is added before the value is returned, so with the starting values the first reading is
// 1001.
uint32_t TestClock() { return TestClockNow += TestClockStep; }

}  // namespace

FileBytes MakeBlankPage(int width, int height, const std::function<bool(int, int)>& isArea,
                        uint16_t clearFlag) {
    // Rows are rounded up to whole 32-bit words: 844 pixels give 875 / 32 = 27 words, or 108
    // bytes.
    const int bytesperline = (width + 31) / 32 * 4;
    // 54 bytes of headers and two colour entries of 4 bytes.
    const uint32_t offBits = 62;
    FileBytes bytes(offBits + static_cast<size_t>(bytesperline) * height, 0);
    PutHeaders(bytes, width, height, 1, offBits, static_cast<uint32_t>(bytesperline * height), clearFlag, 2);
    // Entry 0 stays black from the zero fill, so a clear bit is outline and a set bit is area.
    bytes[58] = bytes[59] = bytes[60] = 0xFF;  // entry 1 white
    for (int row = 0; row < height; ++row) {
        // The file stores the bottom row first, while isArea is asked with y counted from the top.
        const int y = height - 1 - row;
        uint8_t* line = bytes.data() + offBits + static_cast<size_t>(row) * bytesperline;
        // Runs over the whole stored row, filler included: 864 bits for a width of 844. The test
        // on x comes first, so isArea is not asked about points outside the page.
        for (int x = 0; x < bytesperline * 8; ++x) {
            // The leftmost pixel is the highest bit: x = 10 sets 0x20 in byte 1.
            if (x >= width || isArea(x, y)) line[x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
        }
    }
    return bytes;
}

// Rows are written without filler, so the width should be a multiple of 4 to match the bitmap row
// rule, as 844 is. The pixels start at 54 + 256 * 4 = 1078, and an 844 by 540 page makes a file of
// 456838 bytes. A colours-used count of 0 stands for the full table of 256 entries.
FileBytes MakeColoredPage(int width, int height, const std::function<uint8_t(int, int)>& index,
                          uint16_t clearFlag) {
    const size_t pixels = static_cast<size_t>(width) * height;
    FileBytes bytes(1078 + pixels, 0);
    PutHeaders(bytes, width, height, 8, 1078, static_cast<uint32_t>(pixels), clearFlag, 0);
    const platform::RGBQUAD* colors = PageColorTable();
    for (int i = 0; i < 256; ++i) {
        uint8_t* entry = bytes.data() + 54 + 4 * i;
        entry[0] = colors[i].rgbBlue;
        entry[1] = colors[i].rgbGreen;
        entry[2] = colors[i].rgbRed;
        entry[3] = static_cast<uint8_t>(i);
    }
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            bytes[1078 + static_cast<size_t>(height - 1 - y) * width + x] = index(x, y);
    }
    return bytes;
}

FileBytes MakeTrueColorImage(int width, int height, int bits) {
    // With 844 pixels of 24 bits the row is 2532 bytes, exactly three per pixel; other widths may
    // add filler, which gets the byte pattern too.
    const int stride = (width * bits + 31) / 32 * 4;
    const uint32_t offBits = 54;
    FileBytes bytes(offBits + static_cast<size_t>(stride) * height, 0);
    PutHeaders(bytes, width, height, bits, offBits, static_cast<uint32_t>(stride * height), 0, 0);
    for (size_t i = offBits; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i * 7 + 3);
    return bytes;
}

void WriteFileBytes(const std::string& path, const FileBytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A failed assertion returns from this helper only; the calling test runs on, already marked
    // as failed.
    ASSERT_TRUE(out.good()) << path;
}

// A file that cannot be opened gives an empty vector, so check the size before indexing into the
// result.
FileBytes ReadFileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return FileBytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool FileExists(const std::string& path) { return std::filesystem::exists(path); }

std::vector<std::string> FolderEntries(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // The directory iterator promises no order; sorting lets tests compare with a fixed list.
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<uint8_t> PagePixels(LoadPages& pages) {
    std::vector<uint8_t> pixels;
    for (int y = 0; y < pages.Height(); ++y) {
        for (int x = 0; x < pages.Width(); ++x) pixels.push_back(pages.PixelAt(x, y));
    }
    return pixels;
}

// Builds the page without a file. topDown must hold at least width * height entries, which is not
// checked. The top image is left as it was.
void SetPage(LoadPages& pages, int width, int height, const std::vector<uint8_t>& topDown) {
    pages.m_bmfhead = {};
    pages.m_bmfhead.bfType = BFTYPE;
    pages.m_bmp = {};
    pages.m_bmp.bmiHeader.biSize = 40;
    pages.m_bmp.bmiHeader.biWidth = width;
    pages.m_bmp.bmiHeader.biHeight = height;
    pages.m_bmp.bmiHeader.biPlanes = 1;
    pages.m_bmp.bmiHeader.biBitCount = 8;
    pages.m_bmp.bmiHeader.biSizeImage = static_cast<uint32_t>(width * height);
    pages.BuildPalette();
    // Replacing the pointer frees the page held before; the new buffer has no room for row filler.
    pages.m_lpDib = std::make_unique<uint8_t[]>(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) pages.PixelAt(x, y) = topDown[static_cast<size_t>(y) * width + x];
    }
}

void SetTestClockStep(uint32_t ms) { TestClockStep = ms; }
// The next reading still adds its own step: after an advance of 50 from 1000 at step 1 it returns
// 1051.
void AdvanceTestClock(uint32_t ms) { TestClockNow += ms; }

platform::Window* TestWindow() {
    // The static is initialised once, so later calls return the same window, which stays open
    // between tests.
    static platform::Window* window = [] {
        std::string error;
        // ASSERT macros need a function returning void, so the failure is only recorded here and
        // the set-up goes on.
        if (!platform::initialize(&error)) ADD_FAILURE() << "no window system: " << error;
        platform::register_class({"PagesTest", platform::default_window_proc, ""});
        platform::Window* created =
            platform::create_window("PagesTest", "pages", platform::WS_POPUP, {0, 0, 1024, 768}, nullptr, 0);
        platform::show_window(created, true);
        return created;
    }();
    return window;
}

void BookFolderTest::SetUp() {
    TestWindow();
    // Must be read before the switch below, since TearDown goes back to it.
    previous_ = std::filesystem::current_path();
    folder_ = MakeUniqueFolder("pages-test-");
    std::filesystem::current_path(folder_);
    std::filesystem::create_directory("Save1001");

    // A test may have left another step behind.
    SetTestClockStep(1);
    platform::set_clock_source(TestClock);
    SetPageActivityObserver([this](const PageActivity& a) { activity_.push_back(a); });
    // A box shown is answered at once, as a user pressing Enter would.
    platform::set_message_box_observer([this](std::string_view text, std::string_view caption, unsigned) {
        boxes_.push_back(std::string(caption) + ": " + std::string(text));
        platform::inject_key(platform::VK_RETURN, true);
        platform::inject_key(platform::VK_RETURN, false);
    });
}

// The observers hold a pointer to this fixture, so they are removed before it goes away. The
// current directory is moved back before its folder is deleted, so that the process is not left in
// a folder that no longer exists.
void BookFolderTest::TearDown() {
    platform::set_message_box_observer(nullptr);
    SetPageActivityObserver(nullptr);
    platform::set_clock_source(nullptr);
    std::filesystem::current_path(previous_);
    std::filesystem::remove_all(folder_);
}
