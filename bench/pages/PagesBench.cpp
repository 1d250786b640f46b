// Speed of the page work: the fill next to OpenCV's flood fill on the same page and seed, the
// whole fill and clear with their paced redraws, one redraw of the page, and loading and saving a
// page file in both forms.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <opencv2/imgproc.hpp>
#include <string>
#include <vector>

#include "pages/FloodFill.h"
#include "pages/LoadPages.h"
#include "pages/PageActivity.h"
#include "pages/ProgressPacer.h"
#include "platform/Clock.h"
#include "platform/Window.h"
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
        cv::floodFill(bits, cv::Point(kSeedX, kSeedY), cv::Scalar(kChosen), nullptr, cv::Scalar(0),
                      cv::Scalar(0), 4);
        benchmark::DoNotOptimize(bits.data);
    }
    state.SetItemsProcessed(state.iterations() * kFramedArea);
}
BENCHMARK(BM_FillReferenceOpenCV)->Unit(benchmark::kMillisecond);

// The framed page loaded into a page model, as a click finds it.
void LoadFramedPage(LoadPages& pages) {
    if (!pages.LoadCOL(FramedPageFile().c_str(), TopImageFile().c_str())) std::abort();
}

// The presents and redraws of every iteration, and the gaps between the presents within each:
// every redraw of a fill or a clear is meant to reach the display as a frame of its own, one per
// tick of 15.625 ms.
class FrameLog {
  public:
    void Start() {
        presents_.clear();
        platform::set_present_observer([this] { presents_.push_back(Clock::now()); });
        SetPageActivityObserver(
            [this](const PageActivity& a) { redraws_ += a.kind == PageActivity::Redraw; });
    }
    void Stop() {
        platform::set_present_observer(nullptr);
        SetPageActivityObserver(nullptr);
        for (size_t i = 1; i < presents_.size(); ++i) {
            gaps_ms_.push_back(
                std::chrono::duration<double, std::milli>(presents_[i] - presents_[i - 1]).count());
        }
        frames_ += static_cast<int>(presents_.size());
    }
    void Report(benchmark::State& state) {
        std::sort(gaps_ms_.begin(), gaps_ms_.end());
        auto at = [&](double q) {
            return gaps_ms_.empty()
                       ? 0.0
                       : gaps_ms_[static_cast<size_t>(q * static_cast<double>(gaps_ms_.size() - 1))];
        };
        const double iterations = static_cast<double>(state.iterations());
        state.counters["frames"] = frames_ / iterations;
        state.counters["redraws"] = redraws_ / iterations;
        state.counters["gap_p50_ms"] = at(0.5);
        state.counters["gap_p99_ms"] = at(0.99);
        state.counters["gap_max_ms"] = at(1.0);
    }

  private:
    using Clock = std::chrono::steady_clock;
    std::vector<Clock::time_point> presents_;
    std::vector<double> gaps_ms_;
    int frames_ = 0;
    int redraws_ = 0;
};

// Runs `work` on a fresh copy of `start` per iteration, counting its frames; the wait before each
// lets the first redraw go to the display at once.
template <typename Work>
void TimePagedWork(benchmark::State& state, LoadPages& pages, const std::vector<uint8_t>& start, Work work) {
    FrameLog log;
    for (auto _ : state) {
        state.PauseTiming();
        std::memcpy(pages.m_lpDib.get(), start.data(), start.size());
        platform::sleep_ms(20);
        log.Start();
        state.ResumeTiming();
        work();
        state.PauseTiming();
        log.Stop();
        state.ResumeTiming();
    }
    log.Report(state);
}

// What the child waits for: the whole fill with its redraws every 2,501 points, each at a new
// tick, on the real window system.
void BM_FillVisible(benchmark::State& state) {
    platform::Window* window = MainWindow();
    LoadPages pages;
    LoadFramedPage(pages);
    const size_t size = static_cast<size_t>(kPageWidth) * kPageHeight;
    const std::vector<uint8_t> blank(pages.m_lpDib.get(), pages.m_lpDib.get() + size);
    TimePagedWork(state, pages, blank, [&] { pages.FillArea(window, kSeedX, kSeedY, kChosen); });
    state.SetItemsProcessed(state.iterations() * kFramedArea);
}
BENCHMARK(BM_FillVisible)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// The clear animation over the filled page: a wave of batches, each redrawn at a new tick.
void BM_ClearPage(benchmark::State& state) {
    platform::Window* window = MainWindow();
    LoadPages pages;
    LoadFramedPage(pages);
    const size_t size = static_cast<size_t>(kPageWidth) * kPageHeight;
    std::memset(pages.m_lpDib.get() + kPageWidth, kChosen, size - 2 * kPageWidth);
    const std::vector<uint8_t> filled(pages.m_lpDib.get(), pages.m_lpDib.get() + size);
    TimePagedWork(state, pages, filled, [&] { pages.ClearPage(window); });
}
BENCHMARK(BM_ClearPage)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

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
        if (!pages.LoadCOL(path.c_str(), TopImageFile().c_str()))
            state.SkipWithError("the page did not load");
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
