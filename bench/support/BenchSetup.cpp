// The benchmarks' window system, page files and present pacing.
#include "support/BenchSetup.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "pages/LoadPages.h"
#include "platform/Clock.h"
#include "platform/Window.h"
#include "screen/Buttons.h"

namespace bench {

namespace {

// Routes control drawing to the screen code, as the program's window procedure does.
intptr_t MainProc(platform::Window* window, uint32_t message, uintptr_t wparam, intptr_t lparam) {
    // The cast holds for this message alone; in others lparam carries something else.
    if (message == platform::WM_DRAWITEM)
        return OnDrawItem(reinterpret_cast<const platform::DrawItem*>(lparam));
    return platform::default_window_proc(window, message, wparam, lparam);
}

}  // namespace

// Creates the window on the first call and returns the same one afterwards, so benchmarks in one
// process share it and its state. A failed start aborts, so callers need no null check for that
// case.
platform::Window* MainWindow() {
    static platform::Window* window = [] {
        // The drivers must be chosen before initialize; the final 0 leaves any choice already in
        // the environment.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        std::string error;
        if (!platform::initialize(&error)) std::abort();
        platform::register_class({"BenchMain", MainProc, ""});
        platform::Window* main =
            platform::create_window("BenchMain", "bench", platform::WS_POPUP, {0, 0, 1024, 768}, nullptr, 0);
        platform::show_window(main, true);
        // Delivers the messages left by creating and showing the window, so that they don't fall
        // into a timed loop.
        platform::Message message;
        while (platform::peek_message(message, nullptr, 0, 0, true)) platform::dispatch_message(message);
        return main;
    }();
    return window;
}

// One byte per pixel, rows packed without padding. The one-pixel border of 0 encloses (kPageWidth
// - 2) * (kPageHeight - 2) blank pixels, which bounds a fill started inside.
std::vector<uint8_t> FramedPageBits() {
    std::vector<uint8_t> bits(static_cast<size_t>(kPageWidth) * kPageHeight, kBlank);
    for (int y = 0; y < kPageHeight; ++y) {
        for (int x = 0; x < kPageWidth; ++x) {
            if (x == 0 || y == 0 || x == kPageWidth - 1 || y == kPageHeight - 1) {
                bits[static_cast<size_t>(y) * kPageWidth + x] = 0;
            }
        }
    }
    return bits;
}

const std::string& ScratchFolder() {
    static const std::string folder = [] {
        const auto path = std::filesystem::temp_directory_path() / "tallyhue-bench";
        std::filesystem::create_directories(path);
        return path.string();
    }();
    return folder;
}

// Fills the whole file with one byte value and then lays the two headers over its start, so in a
// 1-bit image the 8 palette bytes hold the fill value too.
void WriteImageFile(const std::string& path, int width, int height, int bits, uint8_t fill) {
    // Rows are rounded up to whole 32-bit words: 844 pixels at 1 bit give 875 / 32 = 27 words, or
    // 108 bytes.
    const int stride = (width * bits + 31) / 32 * 4;
    // The headers take 14 + 40 = 54 bytes; a 1-bit image adds two palette entries of 4 bytes,
    // making 62.
    const uint32_t offBits = bits == 1 ? 62 : 54;
    std::vector<uint8_t> file(offBits + static_cast<size_t>(stride) * height, fill);
    platform::BITMAPFILEHEADER head{BFTYPE, static_cast<uint32_t>(file.size()), 0, 0, offBits};
    platform::BITMAPINFOHEADER info{
        40, width, height, 1, static_cast<uint16_t>(bits), 0, static_cast<uint32_t>(stride * height),
        0,  0,     0,      0};
    std::memcpy(file.data(), &head, sizeof head);
    // The info header must land at byte 14, so this relies on the file header being packed with no
    // padding.
    std::memcpy(file.data() + sizeof head, &info, sizeof info);
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(file.data()), file.size());
}

const std::string& FramedPageFile() {
    static const std::string path = [] {
        const std::string file = ScratchFolder() + "/framed.tl1";
        // Area pixels are set bits; the frame's bits, and nothing else, are cleared.
        WriteImageFile(file, kPageWidth, kPageHeight, 1, 0xFF);
        // Opening for both reading and writing keeps the contents; output alone would truncate the
        // file.
        std::fstream out(file, std::ios::binary | std::ios::in | std::ios::out);
        // This stride and the offset 62 below must match what WriteImageFile uses for 1-bit
        // images.
        const int stride = (kPageWidth + 31) / 32 * 4;
        std::vector<char> row(stride);
        for (int y = 0; y < kPageHeight; ++y) {
            out.seekg(62 + static_cast<std::streamoff>(y) * stride);
            out.read(row.data(), stride);
            if (y == 0 || y == kPageHeight - 1) {
                for (int x = 0; x < kPageWidth; ++x)
                    row[x / 8] = static_cast<char>(row[x / 8] & ~(0x80 >> (x % 8)));
            } else {
                // The leftmost pixel is the byte's highest bit. For a width of 844 the last pixel,
                // 843, is in byte 105 under mask 0x80 >> 3 = 0x10.
                row[0] = static_cast<char>(row[0] & 0x7F);
                const int last = kPageWidth - 1;
                row[last / 8] = static_cast<char>(row[last / 8] & ~(0x80 >> (last % 8)));
            }
            // Reading moved the shared file position past this row, and a file stream needs a seek
            // between reading and writing.
            out.seekp(62 + static_cast<std::streamoff>(y) * stride);
            out.write(row.data(), stride);
        }
        return file;
    }();
    return path;
}

const std::string& TopImageFile() {
    static const std::string path = [] {
        const std::string file = ScratchFolder() + "/top.tl1";
        WriteImageFile(file, kPageWidth, 48, 24, 0x80);
        return file;
    }();
    return path;
}

// Call it inside the benchmark loop with the timer running, since it pauses and resumes it. The 20
// ms wait outlasts one 15.625 ms display tick and stays out of the measured time.
void LetNextPresentShow(benchmark::State& state) {
    state.PauseTiming();
    platform::sleep_ms(20);
    state.ResumeTiming();
}

}  // namespace bench
