// The sequencer against the recording MIDI device, with the timer held still and its firings made
// by the test.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/Log.h"
#include "music/MidiMessages.h"
#include "music/TestSongs.h"
#include "platform/MidiRecorder.h"
#include "platform/PeriodicTimer.h"

namespace {

using namespace testsongs;
using platform::RecordedMidi;

// 500 ticks per quarter note at the default tempo: one tick per 1 ms firing, exactly.
constexpr int kOneTickPerFiring = 500;

uint32_t Short(int status, int first, int second) {
    return static_cast<uint32_t>(status | first << 8 | second << 16);
}

class Sequencer : public ::testing::Test {
  protected:
    void SetUp() override {
        music.User_Opendevice(nullptr);
        ASSERT_NE(music.objFile.hMidiOut, nullptr);
        recorder.clear();
    }

    void Play(const Bytes& file) {
        path = folder.file("song.mid", file);
        music.PlaySong(&path);
        ASSERT_EQ(music.objFile.playing, 1u);
    }
    void Fire(int times = 1) {
        for (int i = 0; i < times; ++i) MIDIMESSAGES::MidiTimerProc(music.objFile.timerId, 1, &music);
    }
    // Fires until the recorder has `count` messages; returns the firings it took.
    int FireUntilMessages(size_t count, int limit = 10000) {
        for (int firing = 1; firing <= limit; ++firing) {
            Fire();
            if (recorder.messages().size() >= count) return firing;
        }
        return -1;
    }

    ScratchFolder folder{::testing::UnitTest::GetInstance()->current_test_info()->name()};
    platform::ManualTimers timers;
    platform::MidiRecorder recorder;
    // No ports: the recording mapper, which takes its program changes at once.
    platform::RecordingMidiPorts ports{{}, recorder};
    MIDIMESSAGES music;
    std::string path;
};

TEST_F(Sequencer, SendsEventsAtDeltaZeroInTheFirstFiring) {
    Play(song(kOneTickPerFiring,
              {cat({note_on(0, 0, 60, 100), note_on(0, 1, 62, 90), note_on(5, 0, 60, 0)})}));
    Fire();
    EXPECT_EQ(recorder.messages(), (std::vector<uint32_t>{Short(0x90, 60, 100), Short(0x91, 62, 90)}));
}

TEST_F(Sequencer, AnEventBecomesDueWhenTheStepsReachItsDelta) {
    // The first firing reads the delta before the first event and subtracts nothing.
    Play(song(kOneTickPerFiring, {note_on(5, 0, 60, 100)}));
    EXPECT_EQ(FireUntilMessages(1), 6);
}

TEST_F(Sequencer, StepFollowsDivisionAndTempo) {
    MIDIFILE song;
    song.timerPeriod = 1;
    song.division = 480;
    song.tempo = kDefaultTempo;
    EXPECT_DOUBLE_EQ(TimerStep(song), 0.96);
    song.tempo = 250000;
    EXPECT_DOUBLE_EQ(TimerStep(song), 1.92);
}

TEST_F(Sequencer, LowerTrackGoesFirstAtTheSameTick) {
    Play(song(kOneTickPerFiring, {note_on(3, 0, 60, 1), note_on(3, 1, 61, 2), note_on(3, 2, 62, 3)}));
    EXPECT_EQ(FireUntilMessages(3), 4);
    EXPECT_EQ(recorder.messages(),
              (std::vector<uint32_t>{Short(0x90, 60, 1), Short(0x91, 61, 2), Short(0x92, 62, 3)}));
}

TEST_F(Sequencer, TempoChangeAppliesToLaterTracksInTheSameFiring) {
    // At firing 3 track 0 doubles the step; track 1 (5 ticks) then counts 5, 4, 2, 0 and is due at
    // firing 4. Had the change waited for the next firing, it would have been due at firing 5.
    Play(song(kOneTickPerFiring, {tempo(2, 250000), note_on(5, 1, 64, 80)}));
    EXPECT_EQ(FireUntilMessages(1), 4);
}

TEST_F(Sequencer, RunningStatusAndOneByteMessages) {
    Play(song(kOneTickPerFiring, {cat({note_on(0, 2, 60, 100),
                                       {0x00, 0x3E, 0x41},              // running status: note on
                                       {0x00, 0xC3, 0x05, 0x00, 0x06},  // program changes, running
                                       {0x00, 0xD4, 0x40},              // channel pressure
                                       {0x00, 0xE5, 0x00, 0x40},        // pitch bend
                                       {0x00, 0xB6, 0x07, 0x64},        // control change
                                       {0x00, 0xA7, 0x3C, 0x10},        // key pressure
                                       {0x00, 0x88, 0x3C, 0x00}})}));   // note off
    Fire();
    EXPECT_EQ(recorder.messages(),
              (std::vector<uint32_t>{Short(0x92, 60, 100), Short(0x92, 0x3E, 0x41), Short(0xC3, 5, 0),
                                     Short(0xC3, 6, 0), Short(0xD4, 0x40, 0), Short(0xE5, 0, 0x40),
                                     Short(0xB6, 7, 0x64), Short(0xA7, 0x3C, 0x10), Short(0x88, 0x3C, 0)}));
}

TEST_F(Sequencer, MetaAndSysExSendNothing) {
    Play(song(kOneTickPerFiring, {cat({{0x00, 0xFF, 0x03, 0x02, 'h', 'i', 0x00, 0xF0, 0x03, 0x7E, 0x01, 0xF7},
                                       note_on(0, 0, 60, 1)})}));
    Fire();
    EXPECT_EQ(recorder.messages(), (std::vector<uint32_t>{Short(0x90, 60, 1)}));
}

TEST_F(Sequencer, MetaLengthIsReadAsTheCheckReadIt) {
    // Type 0x20 takes a one-byte length, here 0x81 = 129 bytes. Read as a variable-length quantity
    // it would be 0x81 0x00 = 128 and the bytes after it would be misread.
    Bytes meta{0x00, 0xFF, 0x20, 0x81};
    meta.resize(meta.size() + 129, 0x00);
    Play(song(kOneTickPerFiring, {cat({meta, note_on(0, 0, 60, 1)})}));
    const platform::ManualTimers restarts;
    Fire();
    EXPECT_EQ(recorder.messages(), (std::vector<uint32_t>{Short(0x90, 60, 1)}));
    // The End of Track event was found where the check found it: the song started over.
    EXPECT_EQ(restarts.started_count(), 1);
}

TEST_F(Sequencer, DataBytesBeforeAnyStatusSendNothing) {
    Play(song(kOneTickPerFiring, {cat({{0x00, 0x3C, 0x40}, note_on(0, 0, 62, 1)})}));
    Fire();
    EXPECT_EQ(recorder.messages(), (std::vector<uint32_t>{Short(0x90, 62, 1)}));
}

TEST_F(Sequencer, EndOfTrackAtTheVeryEndOfTheData) {
    Play(cat({header(0, 1, kOneTickPerFiring), track(cat({note_on(0, 0, 60, 1), {0x00, 0xFF, 0x2F}}))}));
    const platform::ManualTimers restarts;
    Fire();
    EXPECT_EQ(recorder.messages(), (std::vector<uint32_t>{Short(0x90, 60, 1)}));
    EXPECT_EQ(restarts.started_count(), 1);
}

TEST_F(Sequencer, RestartsFromTheFileWhenEveryTrackHasEnded) {
    Play(song(kOneTickPerFiring, {cat({tempo(0, 250000), note_on(0, 0, 60, 1)}), note_on(2, 1, 61, 2)}));
    const uint32_t firstTimer = music.objFile.timerId;
    Fire();
    ASSERT_EQ(music.objFile.tempo, 250000);
    // The file changes on disk: the restart reads it again.
    folder.file("song.mid", song(kOneTickPerFiring, {cat({note_on(0, 0, 70, 3), note_on(10, 0, 70, 0)})}));
    Fire();
    EXPECT_FALSE(timers.is_live(firstTimer));
    EXPECT_TRUE(timers.is_live(music.objFile.timerId));
    EXPECT_EQ(timers.live_count(), 1);
    EXPECT_EQ(music.objFile.tempo, kDefaultTempo);
    EXPECT_EQ(music.objFile.trackCount, 1);
    Fire();
    EXPECT_EQ(recorder.messages(),
              (std::vector<uint32_t>{Short(0x90, 60, 1), Short(0x91, 61, 2), Short(0x90, 70, 3)}));
    // The device was reset on the way, after the last message of the first round.
    const auto entries = recorder.entries();
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[2].kind, RecordedMidi::Kind::Reset);
}

TEST_F(Sequencer, SongWithoutTracksRestartsAtEveryFiring) {
    Play(header(1, 0, 480));
    const platform::ManualTimers count;
    Fire(3);
    EXPECT_EQ(count.started_count(), 3);
    EXPECT_EQ(timers.live_count(), 1);
}

TEST_F(Sequencer, FailedReloadLeavesTheSongSilentUntilStopped) {
    Play(song(kOneTickPerFiring, {note_on(0, 0, 60, 1)}));
    std::filesystem::remove(path);
    Fire();
    EXPECT_EQ(timers.live_count(), 0);
    EXPECT_EQ(music.objFile.playing, 1u);
    recorder.clear();
    music.StopSong();
    EXPECT_EQ(music.objFile.playing, 0u);
    ASSERT_EQ(recorder.entries().size(), 1u);
    EXPECT_EQ(recorder.entries()[0].kind, RecordedMidi::Kind::Reset);
}

TEST_F(Sequencer, StopSongKillsTheTimerAndResetsOnce) {
    Play(song(kOneTickPerFiring, {note_on(100, 0, 60, 1)}));
    music.StopSong();
    EXPECT_EQ(timers.live_count(), 0);
    EXPECT_EQ(music.objFile.playing, 0u);
    music.StopSong();
    const auto entries = recorder.entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].kind, RecordedMidi::Kind::Reset);
}

TEST_F(Sequencer, CloseMidiStopsClosesAndReleases) {
    Play(song(kOneTickPerFiring, {note_on(100, 0, 60, 1)}));
    music.CloseMidi();
    EXPECT_EQ(music.objFile.hMidiOut, nullptr);
    EXPECT_EQ(music.objFile.tracks, nullptr);
    EXPECT_EQ(timers.live_count(), 0);
    const auto entries = recorder.entries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].kind, RecordedMidi::Kind::Reset);
    EXPECT_EQ(entries[1].kind, RecordedMidi::Kind::Close);
    // With no device open it does nothing.
    music.CloseMidi();
    EXPECT_EQ(recorder.entries().size(), 2u);
}

TEST_F(Sequencer, FailedLoadLeavesThePlayingSongAsItWas) {
    ScratchFolder logFolder("sequencer-log");
    const auto old = std::filesystem::current_path();
    std::filesystem::current_path(logFolder.path());
    LogEnabled = 1;
    Play(song(kOneTickPerFiring, {note_on(0, 0, 60, 1), note_on(10, 1, 61, 1)}));
    Fire();
    const uint32_t timer = music.objFile.timerId;
    const std::string bad = folder.file("bad.mid", header(2, 1, 480));
    music.PlaySong(&bad);
    LogEnabled = 0;
    std::filesystem::current_path(old);

    EXPECT_EQ(music.objFile.timerId, timer);
    EXPECT_TRUE(timers.is_live(timer));
    EXPECT_EQ(music.objFile.tracks[0].ended, 1u);
    EXPECT_EQ(recorder.entries().size(), 1u);
    std::ifstream log(logFolder.path() / "log.txt");
    const std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    EXPECT_NE(
        text.find("LoadMidiFile reports: The format of this MIDI file is not supported by this program.\n"),
        std::string::npos)
        << text;
}

TEST_F(Sequencer, PlaySongWithoutANameReplaysTheCurrentFile) {
    Play(song(kOneTickPerFiring, {note_on(0, 0, 60, 1), note_on(50, 1, 61, 1)}));
    Fire();
    music.PlaySong();
    Fire();
    EXPECT_EQ(recorder.messages(), (std::vector<uint32_t>{Short(0x90, 60, 1), Short(0x90, 60, 1)}));
}

}  // namespace
