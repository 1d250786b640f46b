// The peer of the onset timing: FluidSynth's own file player on the same song, rendering the same
// buffers offline with the same synthesizer settings and soundfont, measured the same way.
#include <benchmark/benchmark.h>
#include <fluidsynth.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "OnsetCounters.h"
#include "music/OfflineRender.h"
#include "music/TimedSongs.h"
#include "platform/Synth.h"

namespace {

// Renders a MIDI file through FluidSynth's own player with no audio device, pulling blocks of
// samples until the wanted length is reached, and reports how far the heard onsets lie from the
// song's note times. Each benchmark builds a song and hands it to MeasureOnsetTiming, which writes
// it to the temporary folder, renders it in every iteration and reports the errors of the last
// one. The deleters let unique_ptr own the C handles, which must be released in the order player,
// synthesizer, settings.
struct SettingsDeleter {
    void operator()(fluid_settings_t* settings) const { delete_fluid_settings(settings); }
};
struct SynthDeleter {
    void operator()(fluid_synth_t* synth) const { delete_fluid_synth(synth); }
};
struct PlayerDeleter {
    void operator()(fluid_player_t* player) const { delete_fluid_player(player); }
};

// The player follows the synthesizer's own sample clock, as it does under an audio driver.
offline::Rendering RenderWithFluidPlayer(const std::string& path, double seconds, int buffer_frames) {
    fluid_log_function_t quiet = [](int, const char*, void*) {};
    // The log functions are global to the library, so this silences every level for the rest of
    // the process.
    for (int level = FLUID_PANIC; level <= FLUID_DBG; ++level) fluid_set_log_function(level, quiet, nullptr);
    std::unique_ptr<fluid_settings_t, SettingsDeleter> settings(new_fluid_settings());
    fluid_settings_setnum(settings.get(), "synth.sample-rate", offline::kRate);
    // Must be set before the player is created, which reads it then. On the system timer, a render
    // faster than real time would outrun the notes.
    fluid_settings_setstr(settings.get(), "player.timing-source", "sample");
    std::unique_ptr<fluid_synth_t, SynthDeleter> synth(new_fluid_synth(settings.get()));
    offline::Rendering rendering;
    // Either failure gives an empty rendering, which the caller turns into a skipped benchmark.
    if (!synth ||
        fluid_synth_sfload(synth.get(), platform::synth_soundfont_path().c_str(), 1) == FLUID_FAILED) {
        return rendering;
    }
    // Declared after the synthesizer, so it is destroyed first, while the synthesizer it drives
    // still exists.
    std::unique_ptr<fluid_player_t, PlayerDeleter> player(new_fluid_player(synth.get()));
    fluid_player_add(player.get(), path.c_str());
    fluid_player_play(player.get());
    const auto total = static_cast<size_t>(seconds * offline::kRate);
    std::vector<float> left(buffer_frames);
    std::vector<float> right(buffer_frames);
    // Whole blocks are appended, so the end can overshoot by up to buffer_frames - 1: a total of
    // 1000 with blocks of 512 gives 1024 samples.
    rendering.left.reserve(total + buffer_frames);
    while (rendering.left.size() < total) {
        // This call also moves the player forward; the right channel needs a destination but is
        // not kept.
        fluid_synth_write_float(synth.get(), buffer_frames, left.data(), 0, 1, right.data(), 0, 1);
        rendering.left.insert(rendering.left.end(), left.begin(), left.end());
    }
    fluid_player_stop(player.get());
    return rendering;
}

void MeasureOnsetTiming(benchmark::State& state, const testsongs::TimedSong& song, double seconds,
                        const char* name) {
    const auto path = (std::filesystem::temp_directory_path() / name).string();
    testsongs::write_file(path, song.file);
    offline::OnsetErrors errors;
    for (auto _ : state) {
        const auto rendering = RenderWithFluidPlayer(path, seconds + 0.5, static_cast<int>(state.range(0)));
        if (rendering.left.empty()) return state.SkipWithError("no soundfont");
        errors = offline::MeasureOnsets(rendering, song.note_ms, 5.0);
    }
    ReportOnsetErrors(state, errors);
}

void BM_OnsetTimingFluidPlayer(benchmark::State& state) {
    MeasureOnsetTiming(state, testsongs::WoodBlockSong(65.0), 65.0, "tallyhue-bench-timing-peer.mid");
}
BENCHMARK(BM_OnsetTimingFluidPlayer)->Arg(512)->Arg(2048)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_OnsetTimingLongRestsFluidPlayer(benchmark::State& state) {
    MeasureOnsetTiming(state, testsongs::LongRestSong(testsongs::kLongRestSongSeconds),
                       testsongs::kLongRestSongSeconds, "tallyhue-bench-rests-peer.mid");
}
BENCHMARK(BM_OnsetTimingLongRestsFluidPlayer)->Arg(512)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
