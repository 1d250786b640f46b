// What the benchmarks share: the real window system on SDL's offscreen driver with a main window
// that draws its controls as the program's does, the book's page files made in a scratch folder,
// and a pause that lets the next present show at once.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

namespace platform {
class Window;
}

namespace bench {

constexpr int kPageWidth = 844;
constexpr int kPageHeight = 540;
constexpr int kFramedArea = (kPageWidth - 2) * (kPageHeight - 2);  // 452,996 pixels
constexpr uint8_t kBlank = 225;

// The main window, shown, created on first use; aborts when there is no window system.
platform::Window* MainWindow();

// A page whose only outline is a one-pixel frame round it: one area of kFramedArea pixels.
std::vector<uint8_t> FramedPageBits();
// The folder of the benchmarks' files, made on first use.
const std::string& ScratchFolder();
// An image file whose pixel bytes all hold `fill`, `bits` bits per pixel.
void WriteImageFile(const std::string& path, int width, int height, int bits, uint8_t fill);
// The framed page as a blank page file (one bit per pixel), and the top image every load reads.
const std::string& FramedPageFile();
const std::string& TopImageFile();

// Presents closer together than a display frame are gathered: waiting that long, out of the
// timing, makes the next one go to the display at once, so that the figure includes showing it.
void LetNextPresentShow(benchmark::State& state);

}  // namespace bench
