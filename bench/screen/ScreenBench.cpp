// Speed of the page screen's drawing: a full frame composed out of sight and shown, a switch of
// palette group, which redraws the tab left and all 28 swatches at once, and a page turn.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "pages/LoadPages.h"
#include "pages/PageCounter.h"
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

// A turn forwards round the book's six pages, as the Down button makes it: the page left saved,
// the next one loaded and drawn, its title tile drawn over the border, all shown.
void BM_TurnPage(benchmark::State& state) {
    namespace fs = std::filesystem;
    const char* source = std::getenv("TALLYHUE_SOURCE_DIR");
    if (source == nullptr) {
        state.SkipWithError("TALLYHUE_SOURCE_DIR is not set");
        return;
    }
    const fs::path book = fs::path(ScratchFolder()) / "book";
    fs::remove_all(book);
    fs::copy(fs::path(source) / "book", book, fs::copy_options::recursive);
    const fs::path previous = fs::current_path();
    fs::current_path(book);
    platform::Window* window = MainWindow();
    LoadScreenBitmaps();
    if (!LoadFirstPage()) std::abort();
    for (auto _ : state) {
        LetNextPresentShow(state);
        if (!TurnPage(window, PageDirection::Forwards)) std::abort();
        ShowPageTitle(window);
    }
    fs::current_path(previous);
}
BENCHMARK(BM_TurnPage)->Unit(benchmark::kMicrosecond)->Iterations(60);

}  // namespace
