// Speed of the page work: the fill next to OpenCV's flood fill on the same page and seed, the
// whole fill and clear with their paced redraws, one redraw of the page, and loading and saving a
// page file in both forms.
#include <benchmark/benchmark.h>

#include <opencv2/imgproc.hpp>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "pages/FloodFill.h"
#include "pages/LoadPages.h"
#include "pages/ProgressPacer.h"
#include "support/BenchSetup.h"

namespace {

using namespace bench;

constexpr uint8_t kChosen = 17;
constexpr int kSeedX = kPageWidth / 2;
constexpr int kSeedY = kPageHeight / 2;

// Spreads the fill over a fresh copy of the framed page per iteration, calling `each_point` per
// processed point.
template <typename EachPoint>
void TimeSpreadFill(benchmark::State& state, EachPoint each_point) {
    const std::vector<uint8_t> page = FramedPageBits();
    std::vector<uint8_t> bits = page;
    for (auto _ : state) {
        state.PauseTiming();
        bits = page;
        state.ResumeTiming();
        SpreadFill({bits.data(), kPageWidth, kPageHeight}, kSeedX, kSeedY, kChosen, each_point);
        benchmark::DoNotOptimize(bits.data());
    }
    state.SetItemsProcessed(state.iterations() * kFramedArea);
}

// The fill's own work: spreading, and one peek per point at a queue where nothing waits.
void BM_FillLargeArea(benchmark::State& state) {
    MainWindow();
    TimeSpreadFill(state, [](int, int) { ProgressPacer::ServeOneMessage(); });
}
BENCHMARK(BM_FillLargeArea)->Unit(benchmark::kMillisecond);

// The same fill without the peek per point: what the spreading itself costs.
void BM_FillSpreadOnly(benchmark::State& state) {
    TimeSpreadFill(state, [](int, int) {});
}
BENCHMARK(BM_FillSpreadOnly)->Unit(benchmark::kMillisecond);

// The peer: OpenCV's 4-connected flood fill (scanline by scanline) of the same area from the same seed.
void BM_FillReferenceOpenCV(benchmark::State& state) {
    const std::vector<uint8_t> page = FramedPageBits();
    cv::Mat bits(kPageHeight, kPageWidth, CV_8UC1);
    for (auto _ : state) {
        state.PauseTiming();
        std::memcpy(bits.data, page.data(), page.size());
        state.ResumeTiming();
        cv::floodFill(bits, cv::Point(kSeedX, kSeedY), cv::Scalar(kChosen), nullptr, cv::Scalar(0), cv::Scalar(0), 4);
        benchmark::DoNotOptimize(bits.data);
    }
    state.SetItemsProcessed(state.iterations() * kFramedArea);
}
BENCHMARK(BM_FillReferenceOpenCV)->Unit(benchmark::kMillisecond);

// The framed page loaded into a page model, as a click finds it.
void LoadFramedPage(LoadPages& pages) {
    if (!pages.LoadCOL(FramedPageFile().c_str(), TopImageFile().c_str())) std::abort();
}

// What the child waits for: the whole fill with its redraws every 2,501 points, each at a new
// clock value, on the real window system.
void BM_FillVisible(benchmark::State& state) {
    platform::Window* window = MainWindow();
    LoadPages pages;
    LoadFramedPage(pages);
    const size_t size = static_cast<size_t>(kPageWidth) * kPageHeight;
    const std::vector<uint8_t> blank(pages.m_lpDib.get(), pages.m_lpDib.get() + size);
    for (auto _ : state) {
        state.PauseTiming();
        std::memcpy(pages.m_lpDib.get(), blank.data(), size);
        state.ResumeTiming();
        pages.FillArea(window, kSeedX, kSeedY, kChosen);
    }
    state.SetItemsProcessed(state.iterations() * kFramedArea);
}
BENCHMARK(BM_FillVisible)->Unit(benchmark::kMillisecond)->Iterations(10);

// The clear animation over the filled page: a wave of batches, each redrawn at a new clock value.
void BM_ClearPage(benchmark::State& state) {
    platform::Window* window = MainWindow();
    LoadPages pages;
    LoadFramedPage(pages);
    const size_t size = static_cast<size_t>(kPageWidth) * kPageHeight;
    std::memset(pages.m_lpDib.get() + kPageWidth, kChosen, size - 2 * kPageWidth);
    const std::vector<uint8_t> filled(pages.m_lpDib.get(), pages.m_lpDib.get() + size);
    for (auto _ : state) {
        state.PauseTiming();
        std::memcpy(pages.m_lpDib.get(), filled.data(), size);
        state.ResumeTiming();
        pages.ClearPage(window);
    }
}
BENCHMARK(BM_ClearPage)->Unit(benchmark::kMillisecond)->Iterations(10);

// One redraw of the page straight onto the window, shown on the display.
void BM_RedrawPage(benchmark::State& state) {
    platform::Window* window = MainWindow();
    LoadPages pages;
    LoadFramedPage(pages);
    for (auto _ : state) {
        LetNextPresentShow(state);
        pages.RedrawPage(window);
    }
}
BENCHMARK(BM_RedrawPage)->Unit(benchmark::kMicrosecond)->Iterations(200);

// A page file in the scratch folder: blank (one bit per pixel) or colored.
std::string WritePageFile(bool colored) {
    const std::string path = ScratchFolder() + (colored ? "/colored.tl1" : "/blank.tl1");
    WriteImageFile(path, kPageWidth, kPageHeight, 1, 0x5A);
    LoadPages pages;
    if (colored && (!pages.LoadCOL(path.c_str(), TopImageFile().c_str()) || !pages.SaveBMP(path.c_str()))) {
        std::abort();
    }
    return path;
}

void BM_LoadPage(benchmark::State& state) {
    const std::string path = WritePageFile(state.range(0) == 1);
    LoadPages pages;
    for (auto _ : state) {
        if (!pages.LoadCOL(path.c_str(), TopImageFile().c_str())) state.SkipWithError("the page did not load");
    }
    state.SetLabel(state.range(0) == 1 ? "colored" : "blank");
}
BENCHMARK(BM_LoadPage)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_SavePage(benchmark::State& state) {
    const std::string path = WritePageFile(state.range(0) == 1);
    LoadPages pages;
    if (!pages.LoadCOL(path.c_str(), TopImageFile().c_str())) std::abort();
    for (auto _ : state) {
        if (!pages.SaveBMP(path.c_str())) state.SkipWithError("the page was not saved");
    }
    state.SetLabel(state.range(0) == 1 ? "from the colored form" : "from the blank form");
}
BENCHMARK(BM_SavePage)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
