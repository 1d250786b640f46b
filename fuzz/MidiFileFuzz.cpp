// Feeds arbitrary bytes to the MIDI file loader as a file, and plays every track of whatever it
// accepts to its end, so that neither the check nor playback may read outside a track.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "music/MidiFile.h"
#include "music/MidiMessages.h"

namespace {

const std::string& ScratchFile() {
    static const std::string path = "/tmp/tallyhue-fuzz-midi-" + std::to_string(getpid()) + ".mid";
    return path;
}

void PlayToTheEnd(MIDIFILE& song) {
    song.timerPeriod = 1;
    ResetSong(song);
    for (int i = 0; i < song.trackCount; ++i) {
        // Every event takes at least one byte, so a track ends within its length.
        for (int32_t events = 0; events <= song.tracks[i].length && !PlayEvent(song, i); ++events) {
            ReadDelta(song.tracks[i]);
        }
        if (!song.tracks[i].ended) __builtin_trap();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (std::FILE* file = std::fopen(ScratchFile().c_str(), "wb")) {
        std::fwrite(data, 1, size, file);
        std::fclose(file);
    }
    MIDIFILE song;
    if (!LoadMidiFile(ScratchFile(), song)) PlayToTheEnd(song);
    return 0;
}
