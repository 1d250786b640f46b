// Renders a song as the program plays it, but offline and deterministically: the sequencer fires
// on the milliseconds of a virtual clock that its timer would wake at, the synthesizer renders the mixer's
// buffers in between, one buffer ahead of what is heard, and each note's onset is found in the audio.
// The rendering starts where the song's start lies as many frames after the synthesizer's first as
// the mixer's buffers alone make it: the batches rendered ahead add latency, not another sound.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "music/MidiMessages.h"
#include "platform/PeriodicTimer.h"
#include "platform/Synth.h"

namespace offline {

constexpr int kRate = 44100;
constexpr int kBufferFrames = 512;  // the mixer's buffer

struct Rendering {
    std::vector<float> left;  // one channel is enough to find onsets
    int rate = kRate;
};

inline Rendering RenderSong(const std::string& path, double seconds, int buffer_frames = kBufferFrames) {
    platform::Synth synth(kRate);
    synth.wait_until_loaded();
    const uint64_t lead = platform::Synth::lead_frames_for(buffer_frames);
    const uint64_t start = lead - static_cast<uint64_t>(buffer_frames) * 5 / 2;
    double now_ms = 0.0;  // the virtual clock, in milliseconds
    const platform::ManualTimers timers;
    MIDIMESSAGES music;
    music.User_Opendevice(platform::make_synth_midi_out(
        synth, [&] { return static_cast<uint64_t>(std::llround(now_ms * kRate / 1000.0)) + lead; }));
    music.PlaySong(&path);

    Rendering rendering;
    const auto total = static_cast<uint64_t>(seconds * kRate);
    std::vector<float> buffer(2 * static_cast<size_t>(buffer_frames));
    rendering.left.reserve(total + buffer_frames);
    // The timer sleeps through the periods its firing says it can do without, as on its thread; a
    // firing that restarts the song asks for 1, the first period of the restarted song's timer.
    uint32_t periods = 1;
    for (uint64_t first = start; first < start + total; first += buffer_frames) {
        // The mixer asks for the buffer at `first` when the listener is one buffer before it.
        const double asked_at_ms = (static_cast<double>(first) - buffer_frames) * 1000.0 / kRate;
        while (now_ms + periods <= asked_at_ms) {
            now_ms += periods;
            periods = MIDIMESSAGES::MidiTimerProc(music.objFile.timerId, periods, &music);
        }
        synth.render(buffer.data(), buffer_frames, first);
        for (int i = 0; i < buffer_frames; ++i) rendering.left.push_back(buffer[2 * i]);
    }
    music.StopSong();
    return rendering;
}

// The first frame at or after `from` whose level passes a tenth of the peak in the window that
// follows; -1 when the window is silent.
inline int64_t FindOnset(const std::vector<float>& samples, int64_t from, int64_t window) {
    const int64_t end = std::min<int64_t>(static_cast<int64_t>(samples.size()), from + window);
    float peak = 0.0f;
    for (int64_t i = std::max<int64_t>(from, 0); i < end; ++i) peak = std::max(peak, std::fabs(samples[i]));
    if (peak < 1e-4f) return -1;
    for (int64_t i = std::max<int64_t>(from, 0); i < end; ++i)
        if (std::fabs(samples[i]) >= peak * 0.1f) return i;
    return -1;
}

struct OnsetErrors {
    std::vector<double> ms;  // each note's onset less its song time less the common latency
    double latency_ms = 0.0;
    double drift_ms_per_minute = 0.0;
    double max_abs_ms = 0.0;
    double p99_abs_ms = 0.0;
    int missing = 0;
};

// Onsets of notes expected at `song_ms`, each searched from 5 ms before its time until the next.
inline OnsetErrors MeasureOnsets(const Rendering& rendering, const std::vector<double>& song_ms,
                                 double latency_guess_ms) {
    OnsetErrors errors;
    std::vector<double> raw;
    std::vector<double> when;
    for (size_t i = 0; i < song_ms.size(); ++i) {
        const double from_ms = song_ms[i] + latency_guess_ms - 5.0;
        const double next_ms = i + 1 < song_ms.size() ? song_ms[i + 1] - song_ms[i] : 100.0;
        const int64_t onset =
            FindOnset(rendering.left, static_cast<int64_t>(from_ms * rendering.rate / 1000.0),
                      static_cast<int64_t>(next_ms * 0.8 * rendering.rate / 1000.0));
        if (onset < 0) {
            ++errors.missing;
            continue;
        }
        raw.push_back(onset * 1000.0 / rendering.rate - song_ms[i]);
        when.push_back(song_ms[i]);
    }
    if (raw.empty()) return errors;
    std::vector<double> sorted = raw;
    std::sort(sorted.begin(), sorted.end());
    errors.latency_ms = sorted[sorted.size() / 2];
    // Least-squares slope of the error over the song's time.
    double mean_t = 0, mean_e = 0;
    for (size_t i = 0; i < raw.size(); ++i) mean_t += when[i], mean_e += raw[i];
    mean_t /= raw.size();
    mean_e /= raw.size();
    double covariance = 0, variance = 0;
    for (size_t i = 0; i < raw.size(); ++i) {
        covariance += (when[i] - mean_t) * (raw[i] - mean_e);
        variance += (when[i] - mean_t) * (when[i] - mean_t);
    }
    errors.drift_ms_per_minute = variance > 0 ? covariance / variance * 60000.0 : 0.0;
    std::vector<double> magnitudes;
    for (double e : raw) {
        errors.ms.push_back(e - errors.latency_ms);
        magnitudes.push_back(std::fabs(e - errors.latency_ms));
    }
    std::sort(magnitudes.begin(), magnitudes.end());
    errors.max_abs_ms = magnitudes.back();
    errors.p99_abs_ms = magnitudes[std::min(magnitudes.size() - 1, magnitudes.size() * 99 / 100)];
    return errors;
}

}  // namespace offline
