// The platform paths a flood fill leans on: peeking an empty queue once per pixel, drawing the
// 844 x 540 8-bit page 1:1, and showing a window canvas on the display.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/Window.h"

namespace {

using namespace platform;

// Times three paths of the window layer: a peek at an empty message queue, an 8-bit page drawn
// into a memory surface, and the same draw made between get_dc and release_dc on a window. The
// benchmarks that need a window share one, created on first use with its queue drained, and skip
// with an error if there is none. Both draws use the same generated page and rectangles, so their
// difference shows what the window path adds.
intptr_t quiet_proc(Window* window, uint32_t message, uintptr_t wparam, intptr_t lparam) {
    if (message == WM_PAINT) return default_window_proc(window, message, wparam, lparam);
    return 0;
}

Window* bench_window() {
    static Window* window = [] {
        // The final 0 keeps a driver already named in the environment.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        std::string error;
        // The null is kept in the static, so a failed start is not retried and each later caller
        // skips too.
        if (!initialize(&error)) return static_cast<Window*>(nullptr);
        register_class({"BENCH_MAIN", quiet_proc, ""});
        Window* w = create_window("BENCH_MAIN", "Bench", WS_POPUP, {0, 0, 1024, 768}, nullptr, 0);
        show_window(w, true);
        Message m;
        while (peek_message(m, nullptr, 0, 0, true)) dispatch_message(m);
        return w;
    }();
    return window;
}

void BM_PeekEmptyQueue(benchmark::State& state) {
    if (bench_window() == nullptr) return state.SkipWithError("no display");
    Message m;
    for (auto _ : state) benchmark::DoNotOptimize(peek_message(m, nullptr, 0, 0, true));
}
BENCHMARK(BM_PeekEmptyQueue);

struct Page {
    BITMAPINFOHEADER info{};
    std::vector<uint8_t> bits;
    std::vector<RGBQUAD> colors = std::vector<RGBQUAD>(256);
    Page() {
        info.biSize = sizeof info;
        info.biWidth = 844;
        info.biHeight = 540;
        info.biPlanes = 1;
        info.biBitCount = 8;
        // DIB rows are padded to 4 bytes; 844 is a multiple of 4, so the rows can be packed
        // without padding.
        bits.resize(844 * 540);
        // The cast wraps modulo 256: pixel 37 gets 259 - 256 = 3. As 7 is odd, all 256 palette
        // entries are used.
        for (size_t i = 0; i < bits.size(); ++i) bits[i] = uint8_t(i * 7);
        for (int i = 0; i < 256; ++i) colors[size_t(i)] = {uint8_t(i), uint8_t(i * 3), uint8_t(i * 5), 0};
    }
};

void BM_StretchDibPage1to1(benchmark::State& state) {
    Page page;
    Surface surface(1024, 768);
    Canvas canvas = memory_canvas(surface);
    for (auto _ : state) {
        stretch_dib(canvas, {90, 138, 844, 540}, {0, 0, 844, 540}, page.bits.data(), page.info,
                    page.colors.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_StretchDibPage1to1);

void BM_RedrawPageOnWindow(benchmark::State& state) {
    Window* window = bench_window();
    if (window == nullptr) return state.SkipWithError("no display");
    Page page;
    for (auto _ : state) {
        Canvas canvas = get_dc(window);
        stretch_dib(canvas, {90, 138, 844, 540}, {0, 0, 844, 540}, page.bits.data(), page.info,
                    page.colors.data());
        release_dc(window, canvas);
    }
}
BENCHMARK(BM_RedrawPageOnWindow)->Unit(benchmark::kMicrosecond);

}  // namespace
