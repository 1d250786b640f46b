// Scaling the whole 1024 x 768 screen into the window, as a present after a full frame does: at
// the book's own size, at whole factors and at fractional ones (pixels per second counts the
// window's pixels).
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "platform/ScreenScaler.h"

namespace {

void BM_ScaleWholeScreen(benchmark::State& state) {
    const int width = int(state.range(0));
    const int height = int(state.range(1));
    std::mt19937 random(3);
    std::vector<uint32_t> source(1024 * 768);
    for (uint32_t& pixel : source) pixel = random() & 0xFFFFFF;
    std::vector<uint32_t> window(size_t(width) * height);
    platform::ScreenScaler scaler;
    scaler.fit(1024, 768, 1024, 768, width, height);
    for (auto _ : state) {
        scaler.scale(source.data(), 1024, window.data(), width, scaler.viewport());
        benchmark::DoNotOptimize(window.data());
    }
    state.SetItemsProcessed(state.iterations() * int64_t(scaler.viewport().w) * scaler.viewport().h);
}
BENCHMARK(BM_ScaleWholeScreen)
    ->Args({1024, 768})
    ->Args({1366, 768})
    ->Args({1920, 1080})
    ->Args({2048, 1536})
    ->Args({3840, 2160})
    ->Unit(benchmark::kMillisecond);

}  // namespace
