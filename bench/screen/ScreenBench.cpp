// Speed of the page screen's drawing: a full frame composed out of sight and shown, and a switch
// of palette group, which redraws the tab left and all 28 swatches at once.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "pages/LoadPages.h"
#include "platform/Window.h"
#include "screen/Buttons.h"
#include "screen/FullFrame.h"
#include "screen/Palette.h"
#include "screen/ScreenBitmaps.h"
#include "support/BenchSetup.h"

namespace {

using namespace bench;

// Border, top image, page and title into the off-screen buffer, then one copy to the window.
void BM_ComposeFrame(benchmark::State& state) {
    platform::Window* window = MainWindow();
    LoadScreenBitmaps();
    if (!GetLoadPages().LoadCOL(FramedPageFile().c_str(), TopImageFile().c_str())) std::abort();
    for (auto _ : state) {
        LetNextPresentShow(state);
        platform::Canvas canvas = platform::get_dc(window);
        ComposeFullFrame(window, canvas);
        platform::release_dc(window, canvas);
    }
}
BENCHMARK(BM_ComposeFrame)->Unit(benchmark::kMicrosecond)->Iterations(200);

// Alternating between two groups: each switch redraws the previous tab and the 28 swatches.
void BM_PaletteGroupSwitch(benchmark::State& state) {
    platform::Window* window = MainWindow();
    static const bool created = [window] {
        CreatePaletteTabs(window);
        CreatePaletteSwatches(window);
        return true;
    }();
    benchmark::DoNotOptimize(created);
    int tab = kFirstPaletteId;
    for (auto _ : state) {
        LetNextPresentShow(state);
        tab = tab == kFirstPaletteId ? kFirstPaletteId + 1 : kFirstPaletteId;
        OnPaletteCommand(tab);
    }
}
BENCHMARK(BM_PaletteGroupSwitch)->Unit(benchmark::kMicrosecond)->Iterations(200);

}  // namespace
