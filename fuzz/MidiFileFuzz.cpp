// Feeds arbitrary bytes to the MIDI file loader as a file, and plays every track of whatever it
// accepts to its end as the sequencer reads it (a delta time, then an event), so that neither the
// check nor playback may read outside a track, and playback sends only whole channel messages.
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "music/MidiFile.h"
#include "music/MidiMessages.h"
#include "platform/MidiOut.h"

namespace {

// A channel message: a status byte 0x80-0xEF and data bytes below 0x80, nothing above the third
// byte, and no second data byte for program change and channel pressure.
bool IsWholeChannelMessage(uint32_t message) {
    const uint32_t status = message & 0xFF;
    const uint32_t first = message >> 8 & 0xFF;
    const uint32_t second = message >> 16 & 0xFF;
    if (status < 0x80 || status > 0xEF || first >= 0x80 || second >= 0x80 || message >> 24 != 0) return false;
    return !HasOneDataByte(static_cast<uint8_t>(status)) || second == 0;
}

class CheckingMidiOut final : public platform::MidiOut {
  public:
    void short_message(uint32_t message) override { Require(IsWholeChannelMessage(message)); }
    void reset() override {}
};

void PlayToTheEnd(MIDIFILE& song) {
    CheckingMidiOut device;
    song.hMidiOut = &device;
    song.timerPeriod = 1;
    ResetSong(song);
    for (int i = 0; i < song.trackCount; ++i) {
        MIDITRACK& track = song.tracks[i];
        // Every event takes at least one byte, so a track ends within its length.
        for (int32_t events = 0; events <= track.length && !track.ended; ++events) {
            ReadDelta(track);
            PlayEvent(song, i);
        }
        Require(track.ended);
    }
    song.hMidiOut = nullptr;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string path = ScratchPath("song.mid");
    WriteScratch(path, data, size);
    MIDIFILE song;
    if (!LoadMidiFile(path, song)) PlayToTheEnd(song);
    return 0;
}
