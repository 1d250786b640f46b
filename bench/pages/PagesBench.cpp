// Speed of the page work: the fill next to OpenCV's flood fill on the same page, and loading and
// saving a page file in both forms.
#include <benchmark/benchmark.h>

#include <opencv2/imgproc.hpp>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "pages/FloodFill.h"
#include "pages/LoadPages.h"
#include "pages/ProgressPacer.h"
#include "platform/Window.h"

namespace {

constexpr int kW = 844;
constexpr int kH = 540;
constexpr uint8_t kBlank = 225;
constexpr uint8_t kChosen = 17;

// A page whose only outline is a one-pixel frame: one area of 452,996 pixels.
std::vector<uint8_t> FramedPage() {
    std::vector<uint8_t> bits(static_cast<size_t>(kW) * kH, kBlank);
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
            if (x == 0 || y == 0 || x == kW - 1 || y == kH - 1) bits[static_cast<size_t>(y) * kW + x] = 0;
        }
    }
    return bits;
}

// The message queue must exist for the fill's peek; nothing is ever waiting in it.
void StartWindowSystem() {
    static bool started = [] {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        std::string error;
        return platform::initialize(&error);
    }();
    if (!started) std::abort();
}

void BM_FillLargeArea(benchmark::State& state) {
    StartWindowSystem();
    const std::vector<uint8_t> page = FramedPage();
    std::vector<uint8_t> bits = page;
    for (auto _ : state) {
        state.PauseTiming();
        bits = page;
        state.ResumeTiming();
        SpreadFill({bits.data(), kW, kH}, kW / 2, kH / 2, kChosen, [](int, int) { ProgressPacer::ServeOneMessage(); });
        benchmark::DoNotOptimize(bits.data());
    }
    state.SetItemsProcessed(state.iterations() * 452996);
}
BENCHMARK(BM_FillLargeArea)->Unit(benchmark::kMillisecond);

// The same fill without the peek per point: what the spreading itself costs.
void BM_FillSpreadOnly(benchmark::State& state) {
    const std::vector<uint8_t> page = FramedPage();
    std::vector<uint8_t> bits = page;
    for (auto _ : state) {
        state.PauseTiming();
        bits = page;
        state.ResumeTiming();
        SpreadFill({bits.data(), kW, kH}, kW / 2, kH / 2, kChosen, [](int, int) {});
        benchmark::DoNotOptimize(bits.data());
    }
    state.SetItemsProcessed(state.iterations() * 452996);
}
BENCHMARK(BM_FillSpreadOnly)->Unit(benchmark::kMillisecond);

void BM_FillReferenceOpenCV(benchmark::State& state) {
    const std::vector<uint8_t> page = FramedPage();
    cv::Mat bits(kH, kW, CV_8UC1);
    for (auto _ : state) {
        state.PauseTiming();
        std::memcpy(bits.data, page.data(), page.size());
        state.ResumeTiming();
        cv::floodFill(bits, cv::Point(kW / 2, kH / 2), cv::Scalar(kChosen), nullptr, cv::Scalar(0), cv::Scalar(0), 4);
        benchmark::DoNotOptimize(bits.data);
    }
    state.SetItemsProcessed(state.iterations() * 452996);
}
BENCHMARK(BM_FillReferenceOpenCV)->Unit(benchmark::kMillisecond);

const std::string& BenchFolder() {
    static const std::string folder = [] {
        std::string path = std::filesystem::temp_directory_path() / "pages-bench";
        std::filesystem::create_directories(path);
        return path;
    }();
    return folder;
}

// An image file of `bits` bits per pixel whose pixel bytes all hold `fill`.
void WriteImageFile(const std::string& path, int width, int height, int bits, uint8_t fill) {
    const int stride = (width * bits + 31) / 32 * 4;
    const uint32_t offBits = bits == 1 ? 62 : 54;
    std::vector<uint8_t> file(offBits + static_cast<size_t>(stride) * height, fill);
    platform::BITMAPFILEHEADER head{BFTYPE, static_cast<uint32_t>(file.size()), 0, 0, offBits};
    platform::BITMAPINFOHEADER info{40, width, height, 1, static_cast<uint16_t>(bits), 0,
                                    static_cast<uint32_t>(stride * height), 0, 0, 0, 0};
    std::memcpy(file.data(), &head, sizeof head);
    std::memcpy(file.data() + sizeof head, &info, sizeof info);
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(file.data()), file.size());
}

// The top image every load reads after its page.
const char* TopFile() {
    static const std::string path = [] {
        std::string top = BenchFolder() + "/top.tl1";
        WriteImageFile(top, kW, 48, 24, 0x80);
        return top;
    }();
    return path.c_str();
}

// A page file in the folder of the benchmark: blank (one bit per pixel) or colored.
std::string WritePageFile(bool colored) {
    const std::string path = BenchFolder() + (colored ? "/colored.tl1" : "/blank.tl1");
    WriteImageFile(path, kW, kH, 1, 0x5A);
    LoadPages pages;
    if (colored && (!pages.LoadCOL(path.c_str(), TopFile()) || !pages.SaveBMP(path.c_str()))) std::abort();
    return path;
}

void BM_LoadPage(benchmark::State& state) {
    const std::string path = WritePageFile(state.range(0) == 1);
    LoadPages pages;
    for (auto _ : state) {
        if (!pages.LoadCOL(path.c_str(), TopFile())) state.SkipWithError("the page did not load");
    }
    state.SetLabel(state.range(0) == 1 ? "colored" : "blank");
}
BENCHMARK(BM_LoadPage)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_SavePage(benchmark::State& state) {
    const std::string path = WritePageFile(state.range(0) == 1);
    LoadPages pages;
    if (!pages.LoadCOL(path.c_str(), TopFile())) std::abort();
    for (auto _ : state) {
        if (!pages.SaveBMP(path.c_str())) state.SkipWithError("the page was not saved");
    }
    state.SetLabel(state.range(0) == 1 ? "from the colored form" : "from the blank form");
}
BENCHMARK(BM_SavePage)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
