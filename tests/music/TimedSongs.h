// Songs for timing measurements: sharp percussive notes at uneven intervals, so that the note
// times fall anywhere within the timer's milliseconds and the synthesizer's blocks.
#pragma once

#include <cstdint>
#include <vector>

#include "music/TestSongs.h"

namespace testsongs {

// 500 ticks per quarter note at the default tempo: one tick is one millisecond.
constexpr int kMillisecondTicks = 500;
constexpr int kWoodBlock = 76;
constexpr int kIntervalsMs[] = {187, 211, 163, 239, 173, 197};

struct TimedSong {
    Bytes file;
    std::vector<double> note_ms;  // when each note is due, in the song's time
};

inline TimedSong WoodBlockSong(double seconds) {
    TimedSong song;
    Bytes events{0x00, 0xC9, 0x00};
    double now = 0;
    for (int i = 0; now + kIntervalsMs[i % 6] < seconds * 1000.0; ++i) {
        const int interval = kIntervalsMs[i % 6];
        events = cat({events, note_on(interval - 50, 9, kWoodBlock, 127), note_on(50, 9, kWoodBlock, 0)});
        now += interval;
        song.note_ms.push_back(now - 50);
    }
    song.file = testsongs::song(kMillisecondTicks, {cat({events, note_on(1000, 9, kWoodBlock, 0)})});
    return song;
}

// At 480 ticks per quarter note and the default tempo a tick is 1/0.96 ms.
constexpr int kQuarterTicks = 480;
constexpr double kMsPerQuarterTick = 500.0 / kQuarterTicks;
constexpr int kGroupIntervalsTicks[] = {180, 203, 157, 229, 166, 190, 211, 173};
// Rests between the groups, all past the 16,384 ticks that a float countdown holds to a step.
constexpr int kLongRestsTicks[] = {17011, 23003, 41017, 61440, 30011};

constexpr double kLongRestSongSeconds = 900.0;

// Groups of eight notes at uneven intervals, each group after a long rest, for `seconds`.
inline TimedSong LongRestSong(double seconds) {
    TimedSong song;
    Bytes events{0x00, 0xC9, 0x00};
    int64_t tick = 0;
    int64_t pending = 0;  // ticks since the last event written
    for (int group = 0;; ++group) {
        pending += kLongRestsTicks[group % 5];
        tick += kLongRestsTicks[group % 5];
        if (tick * kMsPerQuarterTick > seconds * 1000.0) break;
        for (int note = 0; note < 8; ++note) {
            events = cat({events, note_on(static_cast<uint32_t>(pending), 9, kWoodBlock, 127),
                          note_on(48, 9, kWoodBlock, 0)});
            song.note_ms.push_back(tick * kMsPerQuarterTick);
            const int interval = kGroupIntervalsTicks[note];
            tick += interval;
            pending = interval - 48;
        }
    }
    song.file = testsongs::song(kQuarterTicks,
                                {cat({events, note_on(static_cast<uint32_t>(pending), 9, kWoodBlock, 0)})});
    return song;
}

}  // namespace testsongs
