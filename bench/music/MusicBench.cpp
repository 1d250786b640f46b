// The sequencer's firing, the loading of the book's tune, and how close to the song's time the
// built-in synthesizer is heard over a minute of music rendered offline.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "OnsetCounters.h"
#include "music/MidiMessages.h"
#include "music/OfflineRender.h"
#include "music/TestSongs.h"
#include "music/TimedSongs.h"
#include "platform/PeriodicTimer.h"

namespace {

using namespace testsongs;

// Sends nowhere, so that a firing is measured by itself.
class DiscardingMidiOut final : public platform::MidiOut {
  public:
    void short_message(uint32_t) override { ++sent; }
    void reset() override {}
    int64_t sent = 0;
};

// A generated song of 8 busy tracks, for when the book's tune is missing.
Bytes GeneratedSong() {
    Bytes file = header(1, 8, 480);
    for (int t = 0; t < 8; ++t) {
        Bytes events{0x00, static_cast<uint8_t>(0xC0 | t), static_cast<uint8_t>(t * 8)};
        for (int i = 0; i < 2000; ++i)
            events = cat({events, note_on(60, t, 48 + (i * 7 + t) % 36, 90),
                          note_on(60, t, 48 + (i * 7 + t) % 36, 0)});
        file = cat({file, track(cat({events, kEndOfTrack}))});
    }
    return file;
}

// The book's tune when it is there, else the generated song in a scratch file.
std::string SongPath() {
    const char* source = std::getenv("TALLYHUE_SOURCE_DIR");
    const std::filesystem::path book = std::filesystem::path(source ? source : ".") / "book" / "TLH1.mid";
    if (std::filesystem::exists(book)) return book.string();
    static const std::string generated = [] {
        const auto path = std::filesystem::temp_directory_path() / "tallyhue-bench-song.mid";
        write_file(path, GeneratedSong());
        return path.string();
    }();
    return generated;
}

void BM_TimerFiring(benchmark::State& state) {
    const std::string path = SongPath();
    const platform::ManualTimers timers;
    MIDIMESSAGES music;
    auto device = std::make_unique<DiscardingMidiOut>();
    DiscardingMidiOut* sink = device.get();
    music.User_Opendevice(std::move(device));
    music.PlaySong(&path);
    for (auto _ : state) MIDIMESSAGES::MidiTimerProc(music.objFile.timerId, 1, &music);
    state.counters["messages_per_firing"] =
        benchmark::Counter(static_cast<double>(sink->sent) / state.iterations());
    state.SetLabel(path);
}
BENCHMARK(BM_TimerFiring);

void BM_LoadMidiFile(benchmark::State& state) {
    const std::string path = SongPath();
    for (auto _ : state) {
        MIDIFILE song;
        benchmark::DoNotOptimize(LoadMidiFile(path, song));
    }
    state.SetLabel(path);
}
BENCHMARK(BM_LoadMidiFile);

// Renders the song through the sequencer and the synthesizer in the mixer's buffers of the given
// size, and reports each onset's distance from the song's time.
void MeasureOnsetTiming(benchmark::State& state, const TimedSong& song, double seconds, const char* name) {
    const auto path = (std::filesystem::temp_directory_path() / name).string();
    write_file(path, song.file);
    offline::OnsetErrors errors;
    for (auto _ : state) {
        const auto rendering = offline::RenderSong(path, seconds + 0.5, static_cast<int>(state.range(0)));
        errors =
            offline::MeasureOnsets(rendering, song.note_ms, 2.5 * state.range(0) * 1000.0 / offline::kRate);
    }
    ReportOnsetErrors(state, errors);
}

// 65 s of sharp notes at uneven times.
void BM_OnsetTiming(benchmark::State& state) {
    MeasureOnsetTiming(state, WoodBlockSong(65.0), 65.0, "tallyhue-bench-timing.mid");
}
BENCHMARK(BM_OnsetTiming)->Arg(512)->Arg(2048)->Unit(benchmark::kMillisecond)->Iterations(1);

// 15 minutes of groups of notes, each group after a rest of 17 to 64 s: any drift of the countdown
// over a long rest shows in the notes after it.
void BM_OnsetTimingLongRests(benchmark::State& state) {
    MeasureOnsetTiming(state, LongRestSong(kLongRestSongSeconds), kLongRestSongSeconds,
                       "tallyhue-bench-rests.mid");
}
BENCHMARK(BM_OnsetTimingLongRests)->Arg(512)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
