// Reads a Standard MIDI File (format 0 or 1, metrical timing, optionally RIFF-wrapped) into a
// MIDIFILE and checks every track, so that playback walks only well-formed event streams.
#include <cstdio>
#include <cstring>
#include <new>

#include "music/MidiFile.h"
#include "platform/Files.h"

namespace {

// The "MThd" mark (4), the chunk length (4) and three 16-bit fields (6).
constexpr size_t kHeaderBytes = 14;
constexpr size_t kTrackHeaderBytes = 8;
// The RIFF mark, size and form type take 12 bytes, the data chunk's mark and size another 8; the
// MIDI header follows.
constexpr long kRiffWrapperBytes = 20;
constexpr int32_t kVarLengthGuard = 8388607;  // 2^23 - 1: one more byte would pass 2^30 - 1

bool ReadExactly(std::FILE* file, void* buffer, size_t bytes) {
    return std::fread(buffer, 1, bytes, file) == bytes;
}

// Measures by seeking to the end, then puts the position back so that the next read carries on
// from the same place. A failure counts as 0 bytes left, which makes the caller refuse any track
// that is not empty.
long BytesLeft(std::FILE* file) {
    const long here = std::ftell(file);
    if (here < 0 || std::fseek(file, 0, SEEK_END) != 0) return 0;
    const long end = std::ftell(file);
    std::fseek(file, here, SEEK_SET);
    return end > here ? end - here : 0;
}

// The text is itself the format string, so it must hold two %i: first the track index, counted
// from 0, then the byte offset of p in the track.
std::string TrackMessage(int trackIndex, const MIDITRACK& track, const uint8_t* p, const char* text) {
    char message[128];
    std::snprintf(message, sizeof message, text, trackIndex, static_cast<int>(p - track.begin()));
    return message;
}

// Skips n bytes; false when fewer are left.
bool SkipBytes(const uint8_t*& p, const uint8_t* end, int32_t n) {
    // Compares the distance left instead of computing p + n, which could point far outside the
    // block. On failure p moves to the end, so the reported offset is the track's length.
    if (end - p < n) {
        p = end;
        return false;
    }
    p += n;
    return true;
}

std::optional<std::string> LoadTracks(std::FILE* file, MIDIFILE& song) {
    // A header count of 0x8000 or more has become negative and is refused here like a failed
    // allocation. The nothrow form returns null, so running out of memory becomes a message, not
    // an exception.
    song.tracks.reset(song.trackCount >= 0 ? new (std::nothrow) MIDITRACK[song.trackCount]() : nullptr);
    if (!song.tracks) return "Error encountered when allocating memory for this file.";

    for (int j = 0; j < song.trackCount; ++j) {
        MIDITRACK& track = song.tracks[j];
        uint8_t header[kTrackHeaderBytes];
        if (!ReadExactly(file, header, sizeof header) || std::memcmp(header, "MTrk", 4) != 0)
            return "Error encountered when reading track chunk.";
        track.length = static_cast<int32_t>(BigEndian32(header + 4));
        // A length field of 0x80000000 or more turns negative in the cast and must not reach the
        // allocation.
        if (track.length < 0) return "Error encountered when allocating memory for this file.";
        // A length past the end of the file cannot be read in full; refusing it before allocating
        // keeps a damaged length field from claiming gigabytes.
        if (track.length > BytesLeft(file)) return "Error encountered when reading track chunk.";
        // A length of 0 gives an empty block that is not null; CheckTrack then refuses it for want
        // of a first delta time.
        track.data.reset(new (std::nothrow) uint8_t[track.length]());
        if (!track.data) return "Error encountered when allocating memory for this file.";
        if (!ReadExactly(file, track.data.get(), track.length))
            return "Error encountered when reading track chunk.";
        if (auto fault = CheckTrack(song, track, j)) return "Error encountered in file: " + *fault;
    }
    return std::nullopt;
}

}  // namespace

uint16_t BigEndian16(const uint8_t* bytes) { return static_cast<uint16_t>(bytes[0] << 8 | bytes[1]); }

uint32_t BigEndian32(const uint8_t* bytes) {
    return static_cast<uint32_t>(bytes[0]) << 24 | static_cast<uint32_t>(bytes[1]) << 16 |
           static_cast<uint32_t>(bytes[2]) << 8 | bytes[3];
}

// Returns an int so that -1 at the end stays distinct from the byte 0xFF.
int ReadTrackByte(const uint8_t*& p, const uint8_t* end) {
    if (p >= end) return -1;
    return *p++;
}

// Seven bits come from each byte, and a byte below 0x80 is the last: 0x81 0x48 gives 1 * 128 + 72
// = 200.
int32_t ReadVarLength(const uint8_t*& p, const uint8_t* end) {
    int32_t value = 0;
    for (;;) {
        const int byte = ReadTrackByte(p, end);
        // Tested before the multiplication, so value cannot overflow: the largest one let through
        // gives 8388607 * 128 + 127 = 1073741823, which is 2^30 - 1. The limit is on the value,
        // not on the number of bytes.
        if (byte < 0 || value > kVarLengthGuard) return -1;
        value = value * 128 + (byte & 0x7F);
        if (byte < 0x80) return value;
    }
}

// Each pass reads one delta time and one event, and either consumes bytes or fails, so the walk
// must end. Success comes only from an End of Track event; data that runs out before one is a
// fault, and bytes after it are not looked at.
std::optional<std::string> CheckTrack(MIDIFILE&, MIDITRACK& track, int trackIndex) {
    const uint8_t* p = track.begin();
    const uint8_t* const e = track.end();
    // Captures p by reference, so a message gives the offset the walk has reached when the fault
    // is found, not the start of the event.
    auto fault = [&](const char* text) { return TrackMessage(trackIndex, track, p, text); };
    int runningStatus = 0;
    // Summed in 64 bits so that the comparison with INT32_MAX sees the true total; a 32-bit sum
    // would already have overflowed.
    int64_t totalTicks = 0;
    track.totalTicks = 0;

    for (;;) {
        const int32_t delta = ReadVarLength(p, e);
        if (delta < 0) return fault("Track %i Offset %i: Delta-time problem.");
        totalTicks += delta;
        if (totalTicks > INT32_MAX) return fault("Track %i Offset %i: Total ticks can't fit in integer.");
        track.totalTicks = static_cast<int32_t>(totalTicks);

        const int b = ReadTrackByte(p, e);
        if (b < 0) return fault("Track %i Offset %i: First byte problem.");

        if (b == 0xFF) {
            const int type = ReadTrackByte(p, e);
            if (type < 0) return fault("Track %i Offset %i: Second byte problem on meta-event.");
            // For example, FF 51 03 07 A1 20 has a type with a one-byte length: 3 is read, then
            // three bytes are skipped.
            if (MetaLengthIsVariable(type)) {
                const int32_t n = ReadVarLength(p, e);
                if (n < 0) return fault("Track %i Offset %i: Variable-length problem on meta-event.");
                if (!SkipBytes(p, e, n))
                    return fault("Track %i Offset %i: Variable-length data on meta-event.");
            } else if (type == kMetaEndOfTrack) {
                return std::nullopt;
            } else {
                const int n = ReadTrackByte(p, e);
                if (n < 0) return fault("Track %i Offset %i: Length problem on meta-event.");
                if (!SkipBytes(p, e, n)) return fault("Track %i Offset %i: Data problem on meta-event.");
            }
        } else if (b == 0xF0 || b == 0xF7) {
            const int32_t n = ReadVarLength(p, e);
            if (n < 0) return fault("Track %i Offset %i: Variable-length problem on SysEx message.");
            if (!SkipBytes(p, e, n))
                return fault("Track %i Offset %i Variable-Length data on SysEx message.");
        } else if (b >= 0xF0) {
            return fault("Track %i Offset %i: Incorrect first byte.");
        } else {
            // Running status: after 90 3C 40, the bytes 3E 40 form a second message with the same
            // status. There b is already the first data byte, so only a second one remains to be
            // read. Before any status byte, runningStatus is 0, which counts as a message with two
            // data bytes.
            if (b >= 0x80) {
                runningStatus = b;
                const int first = ReadTrackByte(p, e);
                if (first < 0 || first >= 0x80)
                    return fault("Track %i Offset %i: Message first data byte problem.");
            }
            if (!HasOneDataByte(static_cast<uint8_t>(runningStatus))) {
                const int second = ReadTrackByte(p, e);
                if (second < 0 || second >= 0x80)
                    return fault("Track %i Offset %i: Message second data byte problem.");
            }
        }
    }
}

std::optional<std::string> LoadMidiFile(const std::string& fileName, MIDIFILE& song) {
    // Only a regular file of a size a song can have is read: a folder, a pipe or a device in the
    // music file's place, or a file that would fill the memory, cannot be loaded.
    platform::BookFile book = platform::open_book_file(fileName.c_str());
    std::FILE* const stream = book.is_open() && book.size() <= kMaxMidiFileBytes ? book.stream() : nullptr;
    if (!stream) return "File cannot be loaded for reading.";

    uint8_t header[kHeaderBytes];
    if (!ReadExactly(stream, header, sizeof header))
        return "Error encountered when reading the MIDI file header.";
    if (std::memcmp(header, "RIFF", 4) == 0) {
        // The seek is counted from the start of the file, not from the 14 bytes already read, and
        // the header is then read afresh over the RIFF bytes.
        if (std::fseek(stream, kRiffWrapperBytes, SEEK_SET) != 0 ||
            !ReadExactly(stream, header, sizeof header))
            return "Error encountered when reading the MIDI file header.";
    }
    if (std::memcmp(header, "MThd", 4) != 0 || BigEndian32(header + 4) != 6)
        return "Error encountered when reading the MIDI header chunk.";

    song.format = static_cast<int16_t>(BigEndian16(header + 8));
    song.trackCount = static_cast<int16_t>(BigEndian16(header + 10));
    song.division = static_cast<int16_t>(BigEndian16(header + 12));
    // The top bit of the division field marks SMPTE timing, and as a signed 16-bit value such a
    // field is negative. 01 E0, by contrast, is 480 ticks per quarter note.
    if (song.division < 0) return "The SMPTE time codes used in this file are not supported by this program.";
    song.tempo = kDefaultTempo;
    // Format 0 must have exactly one track. Format 2 passes this test so that the next one can
    // refuse it with its own message.
    if (song.format < 0 || song.format > 2 || (song.format == 0 && song.trackCount != 1))
        return "Error due to inconsistent information in MIDI header chunk.";
    if (song.format == 2) return "The format of this MIDI file is not supported by this program.";

    if (auto failure = LoadTracks(stream, song)) {
        // Tracks read before the faulty one are still held by the song and are released here.
        FreeMidiFile(song);
        return failure;
    }
    return std::nullopt;
}

// Frees the track array and, with it, each track's data. trackCount keeps its value, so it must
// not be used to walk the tracks afterwards.
void FreeMidiFile(MIDIFILE& song) { song.tracks.reset(); }
