// The book's tune: a well-formed Standard MIDI File of format 1 that the loader accepts, of the right length.
#include <gtest/gtest.h>

#include <set>

#include "resources/BookFiles.h"

using namespace book_files;

namespace {

// A read position inside one chunk. Reading at the end returns 0 and clears ok instead of touching
// the next chunk's bytes.
struct Reader {
    const std::vector<uint8_t>& b;
    size_t at, end;
    bool ok = true;
    int Byte() {
        if (at >= end) {
            ok = false;
            return 0;
        }
        return b[at++];
    }
    // A variable-length number: seven bits per byte, highest first, with the top bit set while
    // more follow. Bytes 83 60 give 3 * 128 + 96 = 480. A fourth byte that still asks for more
    // clears ok.
    uint32_t Var() {
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i) {
            int c = Byte();
            v = (v << 7) | (c & 0x7F);
            if (!(c & 0x80)) return v;
        }
        ok = false;
        return v;
    }
};

struct TrackFacts {
    uint64_t ticks = 0;
    bool ended_at_chunk_end = false;
    uint32_t tempo = 0;
    std::set<int> channels_with_notes, channels_with_programs;
};

// Walks one track's events, adding up the delta times, until End of Track; the caller has checked
// that the chunk lies inside the file.
TrackFacts WalkTrack(const std::vector<uint8_t>& b, size_t start, size_t length) {
    Reader r{b, start, start + length};
    TrackFacts facts;
    int status = 0;
    while (r.ok && r.at < r.end) {
        facts.ticks += r.Var();
        int first = r.Byte();
        if (first == 0xFF) {
            int type = r.Byte();
            // Types from 7 up, except 0x7F, have their length taken as a single byte. The check
            // below keeps it under 0x80, where both ways of reading agree.
            uint32_t n = (type < 7 || type == 0x7F) ? r.Var() : uint32_t(r.Byte());
            if (type >= 7 && type <= 126 && type != 0x2F) {
                EXPECT_LT(n, 0x80u) << "meta type " << type;
            }
            if (type == 0x2F) {
                // End of Track must be empty and the chunk's last event.
                facts.ended_at_chunk_end = (n == 0 && r.at == r.end);
                return facts;
            }
            // Microseconds per quarter note, highest byte first: 07 A1 20 is 500000. A later tempo
            // event replaces an earlier one.
            if (type == 0x51 && n == 3) facts.tempo = b[r.at] << 16 | b[r.at + 1] << 8 | b[r.at + 2];
            r.at += n;
        } else if (first == 0xF0 || first == 0xF7) {
            // The right side is evaluated first, so the length is added to the position after Var
            // has moved past it.
            r.at += r.Var();
        } else {
            EXPECT_LT(first, 0xF0) << "a first byte the loader refuses";
            EXPECT_GE(first, 0x80) << "the tune uses no running status before a status byte";
            status = first;
            int data1 = r.Byte();
            EXPECT_LT(data1, 0x80);
            int kind = status & 0xF0;
            // Program change and channel pressure carry one data byte, the other channel messages
            // two.
            if (kind != 0xC0 && kind != 0xD0) {
                EXPECT_LT(r.Byte(), 0x80);
            }
            if (kind == 0x90) facts.channels_with_notes.insert(status & 0x0F);
            if (kind == 0xC0) facts.channels_with_programs.insert(status & 0x0F);
        }
    }
    ADD_FAILURE() << "a track runs past its chunk without End of Track";
    return facts;
}

}  // namespace

TEST(MusicFile, TuneIsAFormatOneSongOfAMinuteOrTwo) {
    std::vector<uint8_t> b = ReadFile("book/TLH1.mid");
    ASSERT_GE(b.size(), 14u);
    ASSERT_EQ(std::string(b.begin(), b.begin() + 4), "MThd");
    EXPECT_EQ(Be32(b, 4), 6u);
    EXPECT_EQ(Be16(b, 8), 1u);
    uint32_t tracks = Be16(b, 10), division = Be16(b, 12);
    EXPECT_GE(tracks, 5u) << "tempo, melody, accompaniment, bass and percussion";
    ASSERT_GT(division, 0u);
    // With the top bit clear, division counts ticks per quarter note, which the length in seconds
    // below relies on.
    ASSERT_EQ(division & 0x8000, 0u);

    // The first chunk follows the 8-byte chunk head and its 6 bytes of data.
    size_t at = 14;
    std::vector<TrackFacts> facts;
    for (uint32_t t = 0; t < tracks; ++t) {
        ASSERT_LE(at + 8, b.size());
        ASSERT_EQ(std::string(b.begin() + at, b.begin() + at + 4), "MTrk") << "track " << t;
        uint32_t length = Be32(b, at + 4);
        ASSERT_LE(at + 8 + length, b.size());
        facts.push_back(WalkTrack(b, at + 8, length));
        EXPECT_TRUE(facts.back().ended_at_chunk_end) << "track " << t;
        at += 8 + length;
    }
    // Nothing may follow the last track.
    EXPECT_EQ(at, b.size());

    ASSERT_GT(facts[0].tempo, 0u) << "the first track sets the tempo";
    std::set<int> notes, programs;
    for (const TrackFacts& f : facts) {
        notes.insert(f.channels_with_notes.begin(), f.channels_with_notes.end());
        programs.insert(f.channels_with_programs.begin(), f.channels_with_programs.end());
        // All tracks end together, so the loop back to the start keeps the parts in step.
        EXPECT_EQ(f.ticks, facts[0].ticks);
    }
    EXPECT_TRUE(notes.count(9)) << "percussion on channel 10";
    EXPECT_GE(notes.size(), 4u);
    for (int channel : notes) {
        // Channels count from 0 here, so 9 is the percussion channel, which needs no program.
        if (channel != 9) {
            EXPECT_TRUE(programs.count(channel)) << "channel " << channel << " has no program";
        }
    }
    // Quarter notes times microseconds each: 96000 ticks at division 480 and tempo 500000 are 200
    // quarters, or 100 seconds. One tempo is applied to the whole song.
    double seconds = facts[0].ticks / double(division) * facts[0].tempo / 1e6;
    EXPECT_GE(seconds, 60.0);
    EXPECT_LE(seconds, 120.0);
}
