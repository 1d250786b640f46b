// The loaded song: the Standard MIDI File record that the loader fills and the sequencer plays,
// and the loader that reads and checks a file into it.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace platform {
class MidiOut;
}

struct MIDITRACK {
    // Filled by the loader.
    int32_t length = 0;
    std::unique_ptr<uint8_t[]> data;
    int32_t totalTicks = 0;

    // Playback state of the sequencer.
    const uint8_t* readPosition = nullptr;
    uint8_t runningStatus = 0;
    uint32_t deltaPending = 0;
    uint32_t ended = 0;
    // Counted down in double precision: a float cannot hold a long rest's countdown to a step's
    // precision, and would round it the same way at every firing.
    double ticksToNextEvent = 0.0;

    const uint8_t* begin() const { return data.get(); }
    const uint8_t* end() const { return data.get() + length; }
};

struct MIDIFILE {
    platform::MidiOut* hMidiOut = nullptr;  // the caller's, never touched by the loader

    int16_t format = 0;
    int16_t trackCount = 0;
    int16_t division = 0;  // ticks per quarter note
    int32_t tempo = 0;     // microseconds per quarter note
    std::unique_ptr<MIDITRACK[]> tracks;

    // Playback state of the sequencer.
    int32_t timerPeriod = 0;  // milliseconds between firings
    uint32_t playing = 0;
    uint32_t timerId = 0;
};

constexpr int32_t kDefaultTempo = 500000;  // 120 quarter notes a minute
// The largest music file that is read; the book's tune takes some 10 KB.
constexpr uint64_t kMaxMidiFileBytes = 4 * 1024 * 1024;

// Nothing on success, else the reason the file was refused; a failed load leaves no track memory.
[[nodiscard]] std::optional<std::string> LoadMidiFile(const std::string& fileName, MIDIFILE& song);
void FreeMidiFile(MIDIFILE& song);
// Walks the track event by event and computes its total ticks; nothing if it is well formed up to
// its End of Track event, else the track message.
std::optional<std::string> CheckTrack(MIDIFILE& song, MIDITRACK& track, int trackIndex);

// The byte at p (0-255), advancing p; -1 at the end.
int ReadTrackByte(const uint8_t*& p, const uint8_t* end);
// A variable-length quantity, advancing p; -1 when it runs past the end or grows past 2^30 - 1.
int32_t ReadVarLength(const uint8_t*& p, const uint8_t* end);

uint16_t BigEndian16(const uint8_t* bytes);
uint32_t BigEndian32(const uint8_t* bytes);

// Meta-event types whose length is a variable-length quantity; every other type but End of Track
// has a one-byte length. Playback reads them the same way, so that it walks what was checked.
constexpr bool MetaLengthIsVariable(int type) { return type < 7 || type == 127; }
constexpr int kMetaEndOfTrack = 0x2F;
constexpr int kMetaSetTempo = 0x51;
// Program change and channel pressure carry one data byte, every other channel message two.
constexpr bool HasOneDataByte(uint8_t status) { return (status & 0xE0) == 0xC0; }
