// When the sequencer sends each message, against the song's tempo map as an independent reader
// (midicsv) gives it: every message within 1 ms of its time, on the firing-every-period timer and
// on the sleeping one alike, which must send the same messages in the same milliseconds.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "music/MidiMessages.h"
#include "music/TestSongs.h"
#include "platform/PeriodicTimer.h"

namespace {

using namespace testsongs;

struct Sent {
    uint64_t period = 0;  // the timer period, counted from the start, in which it was sent
    uint32_t message = 0;
    bool operator==(const Sent&) const = default;
};

// Stamps every message with the period the test's timer is in.
class StampingMidiOut final : public platform::MidiOut {
  public:
    StampingMidiOut(const uint64_t& period, std::vector<Sent>& sent) : m_period(period), m_sent(sent) {}
    void short_message(uint32_t message) override { m_sent.push_back({m_period, message}); }
    void reset() override {}

  private:
    const uint64_t& m_period;
    std::vector<Sent>& m_sent;
};

struct Playback {
    std::vector<Sent> sent;
    std::vector<uint64_t> round_starts;  // the period of each round's first firing
};

// Plays the song on timers held still, firing them as their threads would: every period, or
// after as many periods as each firing asks for. Each restart of the song begins a round.
Playback Play(const std::string& path, int rounds, bool sleeping) {
    const platform::ManualTimers timers;
    Playback playback;
    uint64_t period = 0;
    MIDIMESSAGES music;
    music.User_Opendevice(std::make_unique<StampingMidiOut>(period, playback.sent));
    music.PlaySong(&path);
    uint32_t timer = 0;
    uint32_t periods = 1;
    while (music.objFile.playing && playback.round_starts.size() <= static_cast<size_t>(rounds)) {
        period += periods;
        if (music.objFile.timerId != timer) {
            timer = music.objFile.timerId;
            playback.round_starts.push_back(period);
        }
        const uint32_t asked = MIDIMESSAGES::MidiTimerProc(timer, periods, &music);
        periods = sleeping ? asked : 1;
    }
    music.StopSong();
    return playback;
}

struct Expected {
    std::map<int, std::vector<Sent>> by_channel;  // `period` unused: times are in `ms`
    std::map<int, std::vector<double>> ms;
    double end_ms = 0;
};

// The channel messages of the song with their times through its tempo map, and the time of its
// last End of Track, as midicsv reads the file.
Expected ReadWithMidicsv(const std::string& path) {
    struct Event {
        int64_t tick;
        int channel;
        uint32_t message;
    };
    std::vector<Event> events;
    std::map<int64_t, int64_t> tempos;  // tick to microseconds per quarter note
    int64_t end_tick = 0;
    double division = 0;

    const std::string command = "midicsv '" + path + "'";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe) return {};
    char line[512];
    while (std::fgets(line, sizeof line, pipe.get())) {
        std::vector<std::string> fields;
        std::stringstream row(std::string(line, std::strcspn(line, "\r\n")));
        for (std::string field; std::getline(row, field, ',');)
            fields.push_back(field.substr(field.find_first_not_of(' ')));
        if (fields.size() < 3) continue;
        const int64_t tick = std::stoll(fields[1]);
        const std::string& type = fields[2];
        auto number = [&](size_t i) { return static_cast<uint32_t>(std::stoul(fields[i])); };
        auto channel_message = [&](uint32_t status, uint32_t first, uint32_t second) {
            events.push_back(
                {tick, static_cast<int>(number(3)), (status | number(3)) | first << 8 | second << 16});
        };
        if (type == "Header")
            division = number(5);
        else if (type == "Tempo")
            tempos[tick] = number(3);
        else if (type == "End_track")
            end_tick = std::max(end_tick, tick);
        else if (type == "Note_off_c")
            channel_message(0x80, number(4), number(5));
        else if (type == "Note_on_c")
            channel_message(0x90, number(4), number(5));
        else if (type == "Poly_aftertouch_c")
            channel_message(0xA0, number(4), number(5));
        else if (type == "Control_c")
            channel_message(0xB0, number(4), number(5));
        else if (type == "Program_c")
            channel_message(0xC0, number(4), 0);
        else if (type == "Channel_aftertouch_c")
            channel_message(0xD0, number(4), 0);
        else if (type == "Pitch_bend_c")
            channel_message(0xE0, number(4) & 0x7F, number(4) >> 7);
    }
    // Milliseconds at a tick: the tempo map integrated from the start at 500000 until the first change.
    auto ms_at = [&](int64_t tick) {
        double ms = 0;
        int64_t from = 0;
        int64_t tempo = 500000;
        for (const auto& [at, next] : tempos) {
            if (at >= tick) break;
            ms += (at - from) * tempo / division / 1000.0;
            from = at;
            tempo = next;
        }
        return ms + (tick - from) * tempo / division / 1000.0;
    };
    Expected expected;
    for (const Event& event : events) {
        expected.by_channel[event.channel].push_back({0, event.message});
        expected.ms[event.channel].push_back(ms_at(event.tick));
    }
    expected.end_ms = ms_at(end_tick);
    return expected;
}

struct TimingCase {
    const char* name;
    Bytes file;
    int rounds;
};
void PrintTo(const TimingCase& c, std::ostream* os) { *os << c.name; }

Bytes NoteOff(uint32_t delta, int channel, int key) {
    return cat({var(delta), {static_cast<uint8_t>(0x80 | channel), static_cast<uint8_t>(key), 0x40}});
}

// A song's tracks each keep to channels of their own, so that a channel's messages come in the
// order of its track whichever way the firings interleave the tracks.
const TimingCase kCases[] = {
    // 61,440 ticks at 480 a quarter: 64,000 ms, past what a float countdown holds to a step; then
    // 256 s of rest and an uneven one.
    {"RestsLongerThanAFloatHolds",
     song(480, {cat({note_on(0, 0, 60, 100), NoteOff(61440, 0, 60), note_on(0, 0, 62, 100),
                     NoteOff(245760, 0, 62), note_on(1, 0, 64, 90), NoteOff(99999, 0, 64)})}),
     1},
    {"TempoChangesMidSong",
     song(96, {cat({tempo(0, 600000), note_on(0, 0, 60, 100), NoteOff(384, 0, 60), tempo(17, 350000),
                    note_on(5, 0, 62, 100), NoteOff(1000, 0, 62), tempo(333, 1234567), note_on(1, 0, 64, 100),
                    NoteOff(50, 0, 64), tempo(0, 71111), note_on(700, 0, 65, 1)})}),
     1},
    // The conductor track changes the tempo three times while track 1 rests 20,000 ticks.
    {"TempoChangesDuringARest",
     song(384, {cat({tempo(1000, 400000), tempo(2000, 700000), tempo(4000, 250000)}),
                cat({note_on(0, 1, 60, 100), NoteOff(20000, 1, 60), note_on(3, 1, 61, 100),
                     NoteOff(7777, 1, 61)})}),
     1},
    {"SeveralTracksAtTheSameTick",
     song(480,
          {cat({tempo(0, 450000), note_on(480, 0, 60, 1), note_on(480, 0, 61, 1), note_on(12345, 0, 62, 1)}),
           cat({note_on(480, 1, 70, 2), note_on(480, 1, 71, 2), note_on(12345, 1, 72, 2)}),
           cat({note_on(480, 2, 80, 3), note_on(480, 2, 81, 3), note_on(12345, 2, 82, 3)}),
           cat({note_on(960, 3, 90, 4), note_on(12345, 3, 92, 4)})}),
     1},
    {"RunningStatusOfEveryKind",
     song(240, {cat({note_on(10, 2, 60, 100),
                     {0x81, 0x70, 0x3E, 0x41},                              // running note on after 240
                     {0x07, 0xC2, 0x05, 0x81, 0x00, 0x06},                  // program changes, running
                     {0x83, 0x00, 0xD2, 0x40, 0x05, 0x41},                  // channel pressure, running
                     {0x11, 0xE2, 0x00, 0x40, 0x22, 0x7F, 0x7F},            // pitch bend, running
                     {0x00, 0xB2, 0x07, 0x64, 0x60, 0x0A, 0x20},            // control change, running
                     {0x01, 0xA2, 0x3C, 0x10, 0xFF, 0x7F, 0x3C, 0x00},      // key pressure, running
                     {0x00, 0x82, 0x3C, 0x00, 0x8F, 0x00, 0x3E, 0x00}})}),  // note off, running
     1},
    // System exclusive and meta events between the notes: their delta times count, they send nothing.
    {"SysExAndMetaEventsBetweenNotes",
     song(480, {cat({note_on(0, 4, 60, 100),
                     {0x83, 0x60, 0xF0, 0x03, 0x7E, 0x01, 0xF7},
                     {0x81, 0x00, 0xFF, 0x01, 0x04, 't', 'e', 'x', 't'},
                     {0x8F, 0x00, 0xF7, 0x02, 0x01, 0x02},
                     note_on(333, 4, 61, 100),
                     {0x00, 0xFF, 0x20, 0x01, 0x00},
                     NoteOff(20000, 4, 61)})}),
     1},
    // A short song that ends and starts over from its file, its tempo back to 500000 each time.
    {"LoopRestart",
     song(480, {cat({note_on(0, 5, 60, 100), tempo(700, 300000), NoteOff(480, 5, 60), note_on(0, 5, 62, 100),
                     NoteOff(1111, 5, 62)}),
                cat({note_on(2000, 6, 70, 100), NoteOff(100, 6, 70)})}),
     3},
};

// Every message of every round within 1 ms of its time in the tempo map, counted from the round's
// first firing, and each round ending in the firing of its last End of Track.
void ExpectTheTimesOfTheTempoMap(const std::string& path, int rounds) {
    const Expected expected = ReadWithMidicsv(path);
    ASSERT_FALSE(expected.by_channel.empty()) << "midicsv read nothing from " << path;
    const Playback playback = Play(path, rounds, true);
    ASSERT_EQ(playback.round_starts.size(), static_cast<size_t>(rounds) + 1);

    for (int round = 0; round < rounds; ++round) {
        const uint64_t start = playback.round_starts[round];
        const uint64_t next = playback.round_starts[round + 1];
        std::map<int, std::vector<Sent>> sent;
        std::map<int, std::vector<double>> ms;
        for (const Sent& s : playback.sent) {
            if (s.period < start || s.period >= next) continue;
            sent[s.message & 0x0F].push_back({0, s.message});
            ms[s.message & 0x0F].push_back(static_cast<double>(s.period - start));
        }
        ASSERT_EQ(sent, expected.by_channel) << "round " << round;
        for (const auto& [channel, times] : ms)
            for (size_t i = 0; i < times.size(); ++i)
                EXPECT_LE(std::fabs(times[i] - expected.ms.at(channel)[i]), 1.0)
                    << "round " << round << ", channel " << channel << ", message " << i << " sent at "
                    << times[i] << " ms, due at " << expected.ms.at(channel)[i] << " ms";
        // The round ends (and the song starts over) in the firing of its last End of Track.
        EXPECT_LE(std::fabs(static_cast<double>(next - 1 - start) - expected.end_ms), 1.0)
            << "round " << round;
    }
}

class SongTiming : public ::testing::TestWithParam<TimingCase> {
  protected:
    ScratchFolder folder{std::string("timing-") + GetParam().name};
    std::string path = folder.file("song.mid", GetParam().file);
};

TEST_P(SongTiming, EveryMessageWithinAMillisecondOfItsTimeInTheTempoMap) {
    ExpectTheTimesOfTheTempoMap(path, GetParam().rounds);
}

TEST_P(SongTiming, SleepingTimerSendsWhatAFiringEveryPeriodSends) {
    const Playback every = Play(path, GetParam().rounds, false);
    const Playback sleeping = Play(path, GetParam().rounds, true);
    ASSERT_FALSE(every.sent.empty());
    EXPECT_EQ(sleeping.sent, every.sent);
    EXPECT_EQ(sleeping.round_starts, every.round_starts);
}

INSTANTIATE_TEST_SUITE_P(Sequencer, SongTiming, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SongTimingOfTheBook, TheTuneTwiceRound) {
    ExpectTheTimesOfTheTempoMap(std::string(std::getenv("TALLYHUE_SOURCE_DIR")) + "/book/TLH1.mid", 2);
}

}  // namespace
