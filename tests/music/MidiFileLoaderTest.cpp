// The loader against generated files: every refusal text in the order the checks run, and the
// files it must accept.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

#include "music/MidiFile.h"
#include "music/TestSongs.h"

namespace {

using namespace testsongs;

// One generated file and the loader's expected answer to it. The name serves three purposes: the
// test's name, part of its scratch folder's name, and the printed form of the case.
struct LoaderCase {
    const char* name;
    Bytes file;
    std::optional<std::string> expected;  // none: loads
};
// The framework finds this by argument lookup and prints the name in a failure, instead of a dump
// of the whole file's bytes.
void PrintTo(const LoaderCase& c, std::ostream* os) { *os << c.name; }

// A note-on with a one-byte delta, four bytes in all: 00 90 3C 64. The offsets expected below
// count on that size. It must stay above kGoodTrack and kCases, because these constants are built
// in order of definition and both copy from it.
const Bytes kNote = note_on(0, 0, 60, 100);
const Bytes kGoodTrack = track(cat({kNote, kEndOfTrack}));

// Faults inside a track carry this prefix; faults of the header or of the chunk structure are
// reported without it.
std::string InFile(const std::string& trackMessage) { return "Error encountered in file: " + trackMessage; }

// One track of format 0 holding exactly `data`.
Bytes OneTrack(const Bytes& data) { return cat({header(0, 1, 480), track(data)}); }

// Some cases hold two faults to pin which check comes first: SmpteBeforeFormat also has format 2,
// yet the time code is what gets reported. Offsets count the bytes consumed when the fault is
// noticed. NoEndOfTrack has two four-byte notes, so the missing third delta is at 8. In
// TotalTicksOverflow each long delta is 1073741823, together 2147483646; the last delta of 2 makes
// 2147483648, one more than an int32_t holds, and the offset is 7 + 7 + 1 = 15.
const LoaderCase kCases[] = {
    {"TooShortForHeader", {'M', 'T', 'h', 'd', 0, 0}, "Error encountered when reading the MIDI file header."},
    {"RiffWithShortBody", cat({{'R', 'I', 'F', 'F'}, Bytes(16, 0), {'M', 'T'}}),
     "Error encountered when reading the MIDI file header."},
    {"NotMThd", cat({{'M', 'T', 'h', 'x'}, be32(6), be16(0), be16(1), be16(480), kGoodTrack}),
     "Error encountered when reading the MIDI header chunk."},
    {"HeaderLengthSeven", cat({header(0, 1, 480, 7), {0}, kGoodTrack}),
     "Error encountered when reading the MIDI header chunk."},
    {"RiffInsideRiff", riff(riff(cat({header(0, 1, 480), kGoodTrack}))),
     "Error encountered when reading the MIDI header chunk."},
    {"Smpte", cat({header(0, 1, 0xE728), kGoodTrack}),
     "The SMPTE time codes used in this file are not supported by this program."},
    {"SmpteBeforeFormat", cat({header(2, 3, 0x8000), kGoodTrack}),
     "The SMPTE time codes used in this file are not supported by this program."},
    {"FormatZeroTwoTracks", cat({header(0, 2, 480), kGoodTrack, kGoodTrack}),
     "Error due to inconsistent information in MIDI header chunk."},
    {"FormatZeroNoTrack", header(0, 0, 480), "Error due to inconsistent information in MIDI header chunk."},
    {"FormatThree", cat({header(3, 1, 480), kGoodTrack}),
     "Error due to inconsistent information in MIDI header chunk."},
    {"FormatNegative", cat({header(0xFFFF, 1, 480), kGoodTrack}),
     "Error due to inconsistent information in MIDI header chunk."},
    {"FormatTwo", cat({header(2, 1, 480), kGoodTrack}),
     "The format of this MIDI file is not supported by this program."},
    {"NegativeTrackCount", header(1, 0x8000, 480), "Error encountered when allocating memory for this file."},
    {"NegativeTrackLength", cat({header(0, 1, 480), {'M', 'T', 'r', 'k'}, be32(0x80000000), kNote}),
     "Error encountered when allocating memory for this file."},
    {"MissingTrack", cat({header(1, 2, 480), kGoodTrack}), "Error encountered when reading track chunk."},
    {"ShortTrackHeader", cat({header(0, 1, 480), {'M', 'T', 'r', 'k', 0, 0}}),
     "Error encountered when reading track chunk."},
    {"OtherChunkInPlaceOfTrack", cat({header(0, 1, 480), {'X', 'T', 'r', 'k'}, be32(4), kEndOfTrack}),
     "Error encountered when reading track chunk."},
    {"TrackDataCutShort", cat({header(0, 1, 480), {'M', 'T', 'r', 'k'}, be32(40), kNote, kEndOfTrack}),
     "Error encountered when reading track chunk."},
    {"TrackLengthPastAnyFile", cat({header(0, 1, 480), {'M', 'T', 'r', 'k'}, be32(0x7FFFFFFF), kEndOfTrack}),
     "Error encountered when reading track chunk."},

    // Track messages: track numbers from 0, offsets in bytes consumed.
    {"NoEndOfTrack", OneTrack(cat({kNote, kNote})), InFile("Track 0 Offset 8: Delta-time problem.")},
    {"EmptyTrack", OneTrack({}), InFile("Track 0 Offset 0: Delta-time problem.")},
    {"FaultInSecondTrack", cat({header(1, 2, 480), kGoodTrack, track(kNote)}),
     InFile("Track 1 Offset 4: Delta-time problem.")},
    {"IncorrectFirstByte", OneTrack({0x00, 0xF3, 0x01}), InFile("Track 0 Offset 2: Incorrect first byte.")},
    {"VelocityOf0x80", OneTrack({0x00, 0x90, 0x3C, 0x80}),
     InFile("Track 0 Offset 4: Message second data byte problem.")},
    {"KeyOf0x80", OneTrack({0x00, 0x90, 0x80, 0x40}),
     InFile("Track 0 Offset 3: Message first data byte problem.")},
    {"MessageCutShort", OneTrack({0x00, 0x90, 0x3C}),
     InFile("Track 0 Offset 3: Message second data byte problem.")},
    {"NothingAfterDelta", OneTrack({0x00}), InFile("Track 0 Offset 1: First byte problem.")},
    {"DeltaTooLarge", OneTrack(cat({{0xC0, 0x80, 0x80, 0x80, 0x00}, kNote, kEndOfTrack})),
     InFile("Track 0 Offset 5: Delta-time problem.")},
    {"TotalTicksOverflow",
     OneTrack(cat(
         {{0x83, 0xFF, 0xFF, 0xFF, 0x7F, 0xD0, 0x40}, {0x83, 0xFF, 0xFF, 0xFF, 0x7F, 0xD0, 0x40}, {0x02}})),
     InFile("Track 0 Offset 15: Total ticks can't fit in integer.")},
    {"MetaWithoutType", OneTrack({0x00, 0xFF}),
     InFile("Track 0 Offset 2: Second byte problem on meta-event.")},
    {"TextWithoutLength", OneTrack({0x00, 0xFF, 0x01}),
     InFile("Track 0 Offset 3: Variable-length problem on meta-event.")},
    {"TextCutShort", OneTrack({0x00, 0xFF, 0x01, 0x05, 'a', 'b'}),
     InFile("Track 0 Offset 6: Variable-length data on meta-event.")},
    {"TempoWithoutLength", OneTrack({0x00, 0xFF, 0x51}),
     InFile("Track 0 Offset 3: Length problem on meta-event.")},
    {"TempoCutShort", OneTrack({0x00, 0xFF, 0x51, 0x03, 0x07}),
     InFile("Track 0 Offset 5: Data problem on meta-event.")},
    {"SysExWithoutLength", OneTrack({0x00, 0xF0}),
     InFile("Track 0 Offset 2: Variable-length problem on SysEx message.")},
    {"SysExCutShort", OneTrack({0x00, 0xF7, 0x04, 0x01}),
     InFile("Track 0 Offset 4 Variable-Length data on SysEx message.")},

    // Accepted.
    {"Plain", cat({header(0, 1, 480), kGoodTrack}), std::nullopt},
    {"RiffWrapped", riff(cat({header(0, 1, 480), kGoodTrack})), std::nullopt},
    {"FormatOneNoTracks", header(1, 0, 480), std::nullopt},
    {"FourByteDelta", OneTrack(cat({{0xFF, 0xFF, 0xFF, 0x7F, 0x90, 0x3C, 0x40}, kEndOfTrack})), std::nullopt},
    {"LeadingZeroDeltaBytes", OneTrack(cat({{0x81, 0x80, 0x80, 0x80, 0x00, 0x90, 0x3C, 0x40}, kEndOfTrack})),
     std::nullopt},
    {"RunningStatus", OneTrack(cat({kNote, {0x00, 0x3E, 0x40, 0x00, 0xC1, 0x05, 0x00, 0x06}, kEndOfTrack})),
     std::nullopt},
    {"DataByteBeforeAnyStatus", OneTrack(cat({{0x00, 0x3C, 0x40}, kEndOfTrack})), std::nullopt},
    {"BytesAfterEndOfTrackUnread", OneTrack(cat({kEndOfTrack, {0xF3, 0xF3}})), std::nullopt},
    {"EndOfTrackWithoutLength", OneTrack({0x00, 0xFF, 0x2F}), std::nullopt},
    {"MetaAndSysExSkipped",
     OneTrack(
         cat({{0x00, 0xFF, 0x03, 0x02, 'h', 'i', 0x00, 0xFF, 0x20, 0x01, 0x00, 0x00, 0xF0, 0x02, 0x7E, 0xF7},
              kEndOfTrack})),
     std::nullopt},
    {"TrailingChunksUnread", cat({header(0, 1, 480), kGoodTrack, {'J', 'U', 'N', 'K'}}), std::nullopt},
};

// Adds nothing to the framework's base; it only gives the parameterized suite a type of its own.
class LoaderCases : public ::testing::TestWithParam<LoaderCase> {};

// Writes the case's bytes to a real file and compares the loader's whole answer, so a changed
// word, number or punctuation mark in a message fails the case.
TEST_P(LoaderCases, ReportsWhatTheChecksFind) {
    const LoaderCase& c = GetParam();
    ScratchFolder folder(std::string("loader-") + c.name);
    MIDIFILE song;
    const auto result = LoadMidiFile(folder.file("song.mid", c.file), song);
    // Both sides are optionals: two empty ones are equal, and an empty one never equals a text.
    // One comparison thus covers refused and accepted files.
    EXPECT_EQ(result, c.expected);
    // A failed load keeps no track memory.
    if (result) {
        // Looked at only after a refusal; whether tracks is set after a successful load is tested
        // further down.
        EXPECT_EQ(song.tracks, nullptr);
    }
}

// The framework needs these names to be unique and made of letters and digits, so a new case's
// name must be too.
INSTANTIATE_TEST_SUITE_P(MidiFile, LoaderCases, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// What may stand in the music file's place, made in a scratch folder; every one of them is refused
// at once, before anything is read (a pipe with no writer would block a plain open for good, and a
// 2 GiB file whose track claims it all would take that much memory).
struct PlaceCase {
    // Becomes part of both the test's name and its scratch folder's name.
    const char* name;
    // Puts the object at the given path, or leaves the path empty for the missing file. Being a
    // plain function pointer, it accepts only lambdas that capture nothing.
    void (*make)(const std::filesystem::path& path);
};
void PrintTo(const PlaceCase& c, std::ostream* os) { *os << c.name; }

// A good song followed by zeros up to `size` bytes, which the loader never reads.
void MakeSongOfSize(const std::filesystem::path& path, uint64_t size) {
    // The song is written first and then stretched, as resize_file keeps the existing bytes and
    // fills the added ones with zeros. The size must not be below the song's own, or its end would
    // be cut off.
    write_file(path, cat({header(0, 1, 480), kGoodTrack}));
    std::filesystem::resize_file(path, size);
}

// The size limit is tested from both sides: one byte over it is refused here, and a file of
// exactly the limit loads in ASongAtTheSizeLimitLoads.
const PlaceCase kPlaces[] = {
    {"Missing", [](const std::filesystem::path&) {}},
    {"Folder", [](const std::filesystem::path& path) { std::filesystem::create_directory(path); }},
#ifndef _WIN32  // Windows keeps its pipes out of the file system
    {"Fifo", [](const std::filesystem::path& path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); }},
#endif
    {"HugeSparseFile",
     [](const std::filesystem::path& path) {
         // The claimed length, 2147483632, is still positive as a signed 32-bit number, so it does
         // not fall under the negative-length refusal that NegativeTrackLength tests.
         write_file(path, cat({header(0, 1, 480), {'M', 'T', 'r', 'k'}, be32(0x7FFFFFF0)}));
         // This is 2147483648 bytes. The unsigned long long operand matters, since the same shift
         // does not fit in an int. Where the file system supports holes, the added zeros take up
         // next to no disk space.
         std::filesystem::resize_file(path, 2ull << 30);
     }},
    {"OneByteOverTheLimit",
     [](const std::filesystem::path& path) { MakeSongOfSize(path, kMaxMidiFileBytes + 1); }},
};

// A suite separate from LoaderCases because its parameter makes something at a path instead of
// supplying bytes.
class MusicFilePlace : public ::testing::TestWithParam<PlaceCase> {};

// Every place must give the same text, so a caller cannot tell a missing file from a folder or an
// oversized file by the message.
TEST_P(MusicFilePlace, CannotBeLoadedForReading) {
    const ScratchFolder folder(std::string("place-") + GetParam().name);
    const auto path = folder.path() / "TLH1.mid";
    // The scratch folder has to exist by now, since the makers create only the last part of the
    // path. The Fifo maker's ASSERT_EQ returns from the maker alone, so the load below would still
    // run after a failed mkfifo.
    GetParam().make(path);
    MIDIFILE song;
    EXPECT_EQ(LoadMidiFile(path.string(), song), "File cannot be loaded for reading.");
    EXPECT_EQ(song.tracks, nullptr);
}

INSTANTIATE_TEST_SUITE_P(MidiFileLoader, MusicFilePlace, ::testing::ValuesIn(kPlaces),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MidiFileLoader, ASongAtTheSizeLimitLoads) {
    const ScratchFolder folder("at-the-limit");
    const auto path = folder.path() / "TLH1.mid";
    // The limit itself is allowed. The zeros after the track are no valid chunk, which does no
    // harm because loading ends with the last track the header announces.
    MakeSongOfSize(path, kMaxMidiFileBytes);
    MIDIFILE song;
    EXPECT_EQ(LoadMidiFile(path.string(), song), std::nullopt);
}

// Loads a two-track file inside a RIFF wrapper and checks the fields one by one. A track's total
// is the sum of its deltas, including the one before the end-of-track event.
TEST(MidiFileLoader, FillsTheRecordAndTotalTicks) {
    ScratchFolder folder("fills");
    // The deltas are 10, 20 and 5, which gives the 35 ticks expected below. Each fits in one byte,
    // so the track is 4 + 4 + 4 = 12 bytes long.
    const Bytes first = cat({note_on(10, 0, 60, 100), note_on(20, 0, 60, 0), {0x05, 0xFF, 0x2F, 0x00}});
    // The closing delta 81 00 is 1 * 128 + 0, so this track's total is 0 + 128 = 128.
    const Bytes second = cat({note_on(0, 1, 64, 90), {0x81, 0x00, 0xFF, 0x2F, 0x00}});
    const Bytes file = riff(cat({header(1, 2, 96), track(first), track(second)}));
    MIDIFILE song;
    // Stops the test on a refusal, because the checks below index into the tracks.
    ASSERT_EQ(LoadMidiFile(folder.file("song.mid", file), song), std::nullopt);
    EXPECT_EQ(song.format, 1);
    EXPECT_EQ(song.trackCount, 2);
    EXPECT_EQ(song.division, 96);
    // Neither track holds a tempo event, so the default is what remains.
    EXPECT_EQ(song.tempo, kDefaultTempo);
    ASSERT_NE(song.tracks, nullptr);
    EXPECT_EQ(song.tracks[0].length, static_cast<int32_t>(first.size()));
    // The buffer holds the track's data just as in the file, deltas and end-of-track event
    // included, without the chunk's eight-byte header.
    EXPECT_EQ(Bytes(song.tracks[0].begin(), song.tracks[0].end()), first);
    EXPECT_EQ(song.tracks[0].totalTicks, 35);
    EXPECT_EQ(song.tracks[1].totalTicks, 128);
    // Loading leaves the playing state unset: no read position and no running status.
    EXPECT_EQ(song.tracks[1].readPosition, nullptr);
    EXPECT_EQ(song.tracks[1].runningStatus, 0);
}

// Tracks 0 to 2 have passed and track 3 fails with another still to come, so the release has to
// cover finished, faulty and untouched tracks alike. The delta and the bad byte F3 are both
// consumed, hence offset 2.
TEST(MidiFileLoader, ReleasesEveryTrackAfterAFailureInTrackThreeOfFive) {
    ScratchFolder folder("release");
    const Bytes file =
        cat({header(1, 5, 480), kGoodTrack, kGoodTrack, kGoodTrack, track({0x00, 0xF3}), kGoodTrack});
    MIDIFILE song;
    EXPECT_EQ(LoadMidiFile(folder.file("song.mid", file), song),
              InFile("Track 3 Offset 2: Incorrect first byte."));
    // The whole array goes, so no caller can find the three good tracks of a refused song.
    EXPECT_EQ(song.tracks, nullptr);
    // The header fields read before the failure stay.
    EXPECT_EQ(song.trackCount, 5);
    EXPECT_EQ(song.division, 480);
}

// Calls CheckTrack directly on a record built by hand. A zero-length array from make_unique still
// has a non-null pointer, so the track has a buffer but no byte to read. The 4 is only the number
// for the message; the track itself sits at index 0.
TEST(MidiFileLoader, EmptyTrackGetsABufferOfItsOwn) {
    MIDIFILE song;
    song.trackCount = 1;
    song.tracks = std::make_unique<MIDITRACK[]>(1);
    song.tracks[0].data = std::make_unique<uint8_t[]>(0);
    EXPECT_EQ(CheckTrack(song, song.tracks[0], 4), "Track 4 Offset 0: Delta-time problem.");
}

// An encoded quantity and the value it decodes to.
struct VarLengthCase {
    Bytes bytes;
    int32_t value;  // -1: refused
};

// Each byte adds seven bits, and a set top bit means that another byte follows. The limit lies on
// the value, not on the number of bytes: 83 FF FF FF 7F is 1073741823 and passes, 84 80 80 80 00
// is one more and is refused, while seven bytes with leading zeros still give 1. Input that ends
// before a byte with a clear top bit is refused, and so is empty input.
TEST(MidiFileLoader, VariableLengthLimits) {
    const VarLengthCase cases[] = {
        {{0x00}, 0},
        {{0x7F}, 127},
        {{0x81, 0x00}, 128},
        {{0xFF, 0xFF, 0xFF, 0x7F}, 268435455},
        {{0x81, 0x80, 0x80, 0x80, 0x00}, 268435456},
        {{0x83, 0xFF, 0xFF, 0xFF, 0x7F}, 1073741823},
        {{0x84, 0x80, 0x80, 0x80, 0x00}, -1},
        {{0xC0, 0x80, 0x80, 0x80, 0x00}, -1},
        {{0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x01}, 1},
        {{0x81}, -1},
        {{}, -1},
    };
    for (const VarLengthCase& c : cases) {
        // A fresh pointer for each case, kept in a variable because the reading functions take a
        // position they can move.
        const uint8_t* p = c.bytes.data();
        EXPECT_EQ(ReadVarLength(p, c.bytes.data() + c.bytes.size()), c.value)
            << ::testing::PrintToString(c.bytes);
    }
}

// Bytes come back as 0 to 255, so FE is 254 and cannot be confused with the -1 that marks the end.
// The second read leaves the position at the end instead of stepping past it, so repeated reads
// stay within the buffer.
TEST(MidiFileLoader, ReadTrackByteStopsAtTheEnd) {
    const uint8_t bytes[] = {0xFE};
    const uint8_t* p = bytes;
    EXPECT_EQ(ReadTrackByte(p, bytes + 1), 0xFE);
    EXPECT_EQ(ReadTrackByte(p, bytes + 1), -1);
    EXPECT_EQ(p, bytes + 1);
}

// Covers a record that was never loaded, one with tracks and one already freed. This lets cleanup
// code call FreeMidiFile without first asking what state the record is in.
TEST(MidiFileLoader, FreeIsHarmlessTwice) {
    MIDIFILE song;
    FreeMidiFile(song);
    song.tracks = std::make_unique<MIDITRACK[]>(2);
    FreeMidiFile(song);
    FreeMidiFile(song);
    EXPECT_EQ(song.tracks, nullptr);
}

}  // namespace
