// Songs for timing measurements: sharp percussive notes at uneven intervals, so that the note
// times fall anywhere within the timer's milliseconds and the synthesizer's blocks.
#pragma once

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

}  // namespace testsongs
