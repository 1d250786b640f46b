// The MIDI manager with recording ports in place of the system's: the choice of device, the
// opening, and the music following the program's activation.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "common/Log.h"
#include "music/MidiManager.h"
#include "music/TestSongs.h"
#include "platform/MidiRecorder.h"
#include "platform/PeriodicTimer.h"

namespace {

using namespace testsongs;
using platform::RecordedMidi;
using Port = platform::RecordingMidiPorts::Port;

// A list of ports as the system might report them, and the device number that should come out of
// it.
struct ChoiceCase {
    const char* name;
    // A port is given by its name, then whether its details can be read, then whether it opens;
    // the last two are left out where the port works.
    std::vector<Port> ports;
    // An index into ports, or MIDI_MAPPER when no port is fit for use.
    int chosen;
};
void PrintTo(const ChoiceCase& c, std::ostream* os) { *os << c.name; }

// The first port that is readable and not passed over wins, and its index counts the skipped ones:
// with an MPU-401 before a synth the answer is 1. The 401 rule looks for the digits anywhere in
// the name, so SC-4010 is passed over too, while "MPU-40 1" is not. Midi Through is likewise found
// in the middle of a name, as the JACK bridge case shows.
const ChoiceCase kChoices[] = {
    {"NoPorts", {}, platform::MIDI_MAPPER},
    {"OnlyPort", {{"Synth"}}, 0},
    {"Mpu401FirstThenOther", {{"MPU-401 UART"}, {"Synth"}}, 1},
    {"OnlyMpu401Ports", {{"MPU-401"}, {"SB MPU-401 #2"}}, platform::MIDI_MAPPER},
    {"ModelNumberWith401", {{"Roland SC-4010"}}, platform::MIDI_MAPPER},
    {"UnreadableOnlyPort", {{"Synth", false}}, platform::MIDI_MAPPER},
    {"UnreadableThenReadable", {{"Synth A", false}, {"Synth B"}}, 1},
    {"FirstOfTwoOthers", {{"Synth A"}, {"Synth B"}}, 0},
    {"FourOhOneSpelledOtherwise", {{"MPU-40 1"}}, 0},
    // Port names as RtMidi gives them on an ALSA desktop and under JACK.
    {"MidiThroughOnly", {{"Midi Through:Midi Through Port-0 14:0"}}, platform::MIDI_MAPPER},
    {"MidiThroughThenHardwareSynth",
     {{"Midi Through:Midi Through Port-0 14:0"}, {"CASIO USB-MIDI:CASIO USB-MIDI MIDI 1 20:0"}},
     1},
    {"MidiThroughThenSoftwareSynth",
     {{"Midi Through:Midi Through Port-0 14:0"}, {"FLUID Synth (4321):Synth input port (4321:0) 128:0"}},
     1},
    {"SoftwareSynthOnly", {{"TiMidity:TiMidity port 0 128:0"}}, 0},
    {"JackBridgeToMidiThrough",
     {{"a2j:Midi Through [14] (playback): Midi Through Port-0"}},
     platform::MIDI_MAPPER},
    {"MidiThroughAnd401Ports",
     {{"Midi Through:Midi Through Port-0 14:0"}, {"MPU-401 UART 24:0"}},
     platform::MIDI_MAPPER},
};

// Gives the choice cases a suite of their own, apart from the Manager fixture with its files and
// timers.
class DeviceChoice : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(DeviceChoice, PassesOverPortsThatMakeNoSound) {
    platform::MidiRecorder recorder;
    // Nothing hands these ports to music, so they must be in place before ChooseMidiDevice goes
    // looking.
    platform::RecordingMidiPorts ports(GetParam().ports, recorder);
    MIDIMESSAGES music;
    music.ChooseMidiDevice();
    EXPECT_EQ(music.m_DeviceNumber, GetParam().chosen);
}

INSTANTIATE_TEST_SUITE_P(MidiManager, DeviceChoice, ::testing::ValuesIn(kChoices),
                         [](const auto& info) { return std::string(info.param.name); });

// A short message packs its status byte lowest and its data bytes above it. Channel 3 gives 0xC3,
// with zero bits above for program 0.
uint32_t ProgramZero(int channel) { return static_cast<uint32_t>(0xC0 | channel); }

// The entries of one opening: open, reset, and for the built-in synthesizer program 0 on every
// channel at once.
void ExpectOpening(const std::vector<RecordedMidi>& entries, size_t from, int device) {
    // The built-in synthesizer has 1 open + 1 reset + 16 program changes = 18 entries; a system
    // port has just the first two, as its changes come later from the timer.
    const size_t length = device == platform::MIDI_MAPPER ? 18 : 2;
    // The size must match exactly, so a second opening or a stray message fails here, and the
    // indexing below stays within the list. A failure returns from this helper only, not from the
    // test that called it.
    ASSERT_EQ(entries.size(), from + length);
    EXPECT_EQ(entries[from].kind, RecordedMidi::Kind::Open);
    EXPECT_EQ(entries[from].device, device);
    EXPECT_EQ(entries[from + 1].kind, RecordedMidi::Kind::Reset);
    // For a system port length is 2 and the loop does not run; for the built-in synthesizer it
    // covers channels 0 to 15.
    for (size_t channel = 0; channel + 2 < length; ++channel) {
        EXPECT_EQ(entries[from + 2 + channel].kind, RecordedMidi::Kind::Message);
        EXPECT_EQ(entries[from + 2 + channel].message, ProgramZero(static_cast<int>(channel)));
    }
}

// A manager on recording ports and hand-driven timers, with TLH1.mid in the current directory. No
// time passes by itself: the music advances only when a test calls Fire or FireProgramChanges.
class Manager : public ::testing::Test {
  protected:
    void SetUp() override {
        old = std::filesystem::current_path();
        std::filesystem::current_path(folder.path());
        // At 480 ticks per quarter and the default half second per quarter, tick 4800 lies 5000
        // periods on, so the note-off stays far beyond the few firings the tests make.
        folder.file("TLH1.mid", song(480, {cat({note_on(0, 0, 60, 100), note_on(4800, 0, 60, 0)})}));
    }
    void TearDown() override {
        // Closes while the recorder, ports and timers still exist, and does so in tests that have
        // closed already, where it finds no device and does nothing.
        manager.CloseMusic();
        // Leaves the scratch folder before the folder member is destroyed.
        std::filesystem::current_path(old);
        LogEnabled = 0;
    }
    // Runs the timer callback by hand. The argument is how many periods have passed since the last
    // firing, and the result is how many to wait until the next. The timer id is read at each call
    // because a restarted song gets a new one.
    uint32_t Fire(uint32_t periods = 1) {
        return MIDIMESSAGES::MidiTimerProc(music.objFile.timerId, periods, &music);
    }
    // A system port's program changes come from the timer before the song, each followed by a
    // pause of 10 ms, which the timer sleeps through: 11 periods, so that it lasts the whole 10 ms
    // even after a firing that came late within its period.
    void FireProgramChanges() {
        // Each firing is told that exactly the time it asked for has passed, so no pause is cut
        // short: 1 period for the first firing, then 11 for each later one. With the song's own,
        // that makes 17 firings.
        uint32_t periods = 1;
        for (int channel = 0; channel < 16; ++channel) {
            periods = Fire(periods);
            EXPECT_EQ(periods, 11u);
            // back() on an empty list would be undefined behaviour, so the helper stops here if
            // nothing was sent.
            ASSERT_FALSE(recorder.messages().empty());
            EXPECT_EQ(recorder.messages().back(), ProgramZero(channel));
        }
        // The song begins with the firing after the last pause, as if just started.
        Fire(periods);
    }
    std::string LogText() const {
        // Finds the log in the scratch folder only because the fixture made that the current
        // directory before logging was switched on.
        std::ifstream log(folder.path() / "log.txt");
        return {std::istreambuf_iterator<char>(log), std::istreambuf_iterator<char>()};
    }

    // The order of these members matters: they are built from top to bottom and destroyed in
    // reverse. The manager refers to music and the ports refer to the recorder, so each must come
    // after what it uses. Named after the test, the folder is not shared within a run.
    ScratchFolder folder{::testing::UnitTest::GetInstance()->current_test_info()->name()};
    std::filesystem::path old;
    platform::ManualTimers timers;
    platform::MidiRecorder recorder;
    // Port 0 is one the choice passes over, so the tests expect device 1 and would notice a
    // manager that simply took the first port.
    platform::RecordingMidiPorts ports{{{"MPU-401"}, {"Synth"}}, recorder};
    MIDIMESSAGES music;
    MIDI_MANAGER manager{music};
};

TEST_F(Manager, StartUpOpensTheDeviceAndPlaysWhenActive) {
    LogEnabled = 1;
    // With no file names set there is nothing to open yet; the state is kept and takes effect
    // during initialization.
    manager.ActivateApp(1, nullptr);  // before initialization: only recorded
    EXPECT_TRUE(recorder.entries().empty());
    manager.InitializeFileNames(MusicFileList, nullptr);
    manager.InitializedMIDI();
    EXPECT_EQ(manager.CurrentFile().m_Path, std::filesystem::current_path().string() + "/TLH1.mid");
    EXPECT_STREQ(manager.CurrentFile().m_BaseName, "TLH1.mid");
    EXPECT_EQ(music.m_DeviceNumber, 1);
    // Two entries in all, so InitializeFileNames and InitializedMIDI together open the device
    // once.
    ExpectOpening(recorder.entries(), 0, 1);
    EXPECT_EQ(music.objFile.playing, 1u);
    FireProgramChanges();
    // The song's first note, read from the low byte up: 90 is note-on for channel 0, 3C is key 60
    // and 64 is velocity 100.
    EXPECT_EQ(recorder.messages().back(), 0x643C90u);
    const std::string log = LogText();
    EXPECT_NE(
        log.find("MIDIMESSAGES::ChooseMidiDevice : port 0 \"MPU-401\" passed over: an MPU-401 interface\n"),
        std::string::npos)
        << log;
    EXPECT_NE(log.find("MIDIMESSAGES::ChooseMidiDevice : port 1 \"Synth\" chosen\n"), std::string::npos)
        << log;
    EXPECT_NE(log.find("MIDI_MANAGER::ActivateApp 1\n"), std::string::npos) << log;
    EXPECT_NE(log.find("MIDI_MANAGER::InitializeFileNames\n"), std::string::npos) << log;
    EXPECT_NE(log.find("MIDIMESSAGES::User_Opendevice objFile.hMidiOut 0\n"), std::string::npos) << log;
}

// Opening the device does not depend on activation, but playing does: without ActivateApp(1) no
// timer is created at all.
TEST_F(Manager, InactiveAtStartUpOpensButDoesNotPlay) {
    manager.InitializeFileNames(MusicFileList, nullptr);
    manager.InitializedMIDI();
    EXPECT_NE(music.objFile.hMidiOut, nullptr);
    EXPECT_EQ(music.objFile.playing, 0u);
    EXPECT_EQ(timers.live_count(), 0);
}

TEST_F(Manager, DeactivatingClosesAndReactivatingStartsOver) {
    manager.ActivateApp(1, nullptr);
    manager.InitializeFileNames(MusicFileList, nullptr);
    manager.InitializedMIDI();
    FireProgramChanges();
    Fire();
    // Drops the entries of start-up, so that the next check sees only what deactivating sends.
    recorder.clear();

    manager.ActivateApp(0, nullptr);
    EXPECT_EQ(music.objFile.hMidiOut, nullptr);
    EXPECT_EQ(music.objFile.tracks, nullptr);
    EXPECT_EQ(timers.live_count(), 0);
    auto entries = recorder.entries();
    // One reset, then the close: sounding notes are silenced while the device can still take the
    // message.
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].kind, RecordedMidi::Kind::Reset);
    EXPECT_EQ(entries[1].kind, RecordedMidi::Kind::Close);

    recorder.clear();
    manager.ActivateApp(1, nullptr);
    // Reactivating repeats the whole opening, and the program changes follow again, since a newly
    // opened port cannot be assumed to remember them.
    ExpectOpening(recorder.entries(), 0, 1);
    EXPECT_EQ(timers.live_count(), 1);
    FireProgramChanges();
    EXPECT_EQ(recorder.messages().back(), 0x643C90u);
}

TEST_F(Manager, ReactivationWhilePlayingRestartsTheSong) {
    manager.ActivateApp(1, nullptr);
    manager.InitializeFileNames(MusicFileList, nullptr);
    manager.InitializedMIDI();
    // Kept to show later that this timer was ended and not merely joined by a second one.
    const uint32_t first = music.objFile.timerId;
    recorder.clear();
    manager.ActivateApp(1, nullptr);
    // The device stays open; the song stops (a reset) and starts again on a new timer.
    const auto entries = recorder.entries();
    // A single entry rules out a close and a second open.
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].kind, RecordedMidi::Kind::Reset);
    EXPECT_FALSE(timers.is_live(first));
    EXPECT_TRUE(timers.is_live(music.objFile.timerId));
}

TEST_F(Manager, ReactivationTakesTheCurrentDirectoryAfresh) {
    manager.ActivateApp(1, nullptr);
    manager.InitializeFileNames(MusicFileList, nullptr);
    manager.InitializedMIDI();
    manager.ActivateApp(0, nullptr);

    // Destroyed at the end of this test's body, before TearDown runs, which is why the last line
    // moves out of it first.
    ScratchFolder other("manager-other");
    other.file("TLH1.mid", song(480, {cat({note_on(0, 3, 72, 50), note_on(4800, 3, 72, 0)})}));
    std::filesystem::current_path(other.path());
    recorder.clear();
    manager.ActivateApp(1, nullptr);
    EXPECT_EQ(manager.CurrentFile().m_Path, other.path().string() + "/TLH1.mid");
    FireProgramChanges();
    // Only the second folder's song has this note: 93 is note-on for channel 3, 48 is key 72 and
    // 32 is velocity 50. A path remembered from start-up would have given 0x643C90.
    EXPECT_EQ(recorder.messages().back(), 0x324893u);
    std::filesystem::current_path(folder.path());
}

TEST_F(Manager, PathTooLongForItsRoomIsRefused) {
    // Each round adds a separator and 60 letters until the path is at least kMaxMusicPath - 5
    // long. The separator and TLH1.mid need 9 more, so even the shortest result is 4 over the
    // limit.
    std::filesystem::path deep = folder.path();
    while (deep.string().size() < kMaxMusicPath - 5) deep /= std::string(60, 'd');
    std::filesystem::create_directories(deep);
    std::filesystem::current_path(deep);
    // Switched on only after the move, so that log.txt lands in the deep folder, where it is read
    // below.
    LogEnabled = 1;
    manager.ActivateApp(1, nullptr);
    manager.InitializeFileNames(MusicFileList, nullptr);
    LogEnabled = 0;
    std::filesystem::current_path(folder.path());
    // The path is left empty rather than cut short, as a shortened one could name some other file.
    EXPECT_EQ(manager.CurrentFile().m_Path, "");
    EXPECT_EQ(music.objFile.playing, 0u);
    std::ifstream log(deep / "log.txt");
    const std::string text{std::istreambuf_iterator<char>(log), std::istreambuf_iterator<char>()};
    EXPECT_NE(text.find("MIDI_MANAGER::InitializeFileNames : no room for the music path in " + deep.string()),
              std::string::npos)
        << text;
}

TEST_F(Manager, MissingMusicFileLeavesTheProgramSilent) {
    std::filesystem::remove(folder.path() / "TLH1.mid");
    manager.ActivateApp(1, nullptr);
    manager.InitializeFileNames(MusicFileList, nullptr);
    // InitializeFileNames alone opens the device, whether or not the song can be loaded; the
    // missing file only keeps the song and its timer from starting.
    EXPECT_NE(music.objFile.hMidiOut, nullptr);
    EXPECT_EQ(music.objFile.playing, 0u);
    EXPECT_EQ(timers.live_count(), 0);
}

// Does without the Manager fixture, whose ports include a usable synth. Midi Through is passed
// over, which leaves MIDI_MAPPER.
TEST(ManagerDevice, TheBuiltInSynthesizerTakesItsProgramChangesAtOnce) {
    ScratchFolder folder("manager-mapper");
    // 480 ticks in 500 ms are 0.96 ticks per period, so tick 490 falls at 510.4 periods and the
    // wait is rounded up to 511.
    folder.file("TLH1.mid", song(480, {cat({note_on(0, 0, 60, 100), note_on(490, 0, 60, 0)})}));
    const auto old = std::filesystem::current_path();
    std::filesystem::current_path(folder.path());
    platform::ManualTimers timers;
    platform::MidiRecorder recorder;
    platform::RecordingMidiPorts ports({{"Midi Through:Midi Through Port-0 14:0"}}, recorder);
    MIDIMESSAGES music;
    MIDI_MANAGER manager(music);
    manager.ActivateApp(1, nullptr);
    manager.InitializeFileNames(MusicFileList, nullptr);
    // The song is in memory by now, so the folder is no longer needed as the current directory.
    std::filesystem::current_path(old);
    EXPECT_EQ(music.m_DeviceNumber, platform::MIDI_MAPPER);
    ExpectOpening(recorder.entries(), 0, platform::MIDI_MAPPER);
    // The first firing plays the song; the next note is due 490 / 0.96 periods on, in the 511th.
    EXPECT_EQ(MIDIMESSAGES::MidiTimerProc(music.objFile.timerId, 1, &music), 511u);
    EXPECT_EQ(recorder.messages().back(), 0x643C90u);
    manager.CloseMusic();
}

TEST(ManagerDevice, AFailedOpeningIsMarkedAndSilent) {
    ScratchFolder folder("manager-failed");
    folder.file("TLH1.mid", song(480, {note_on(0, 0, 60, 100)}));
    const auto old = std::filesystem::current_path();
    std::filesystem::current_path(folder.path());
    platform::ManualTimers timers;
    platform::MidiRecorder recorder;
    // Readable, so the choice takes it, but it refuses to open.
    platform::RecordingMidiPorts ports({{"Synth", true, false}}, recorder);
    MIDIMESSAGES music;
    MIDI_MANAGER manager(music);
    manager.ActivateApp(1, nullptr);
    manager.InitializeFileNames(MusicFileList, nullptr);
    // The mark replaces the chosen index 0, so a failed opening can be told from a device that is
    // merely closed.
    EXPECT_EQ(music.m_DeviceNumber, MIDIMESSAGES::kDeviceFailed);
    EXPECT_EQ(music.objFile.hMidiOut, nullptr);
    // The song still runs, silently; closing with no device does nothing.
    EXPECT_EQ(music.objFile.playing, 1u);
    manager.CloseMusic();
    EXPECT_EQ(music.objFile.playing, 1u);
    // Needed because CloseMusic returned early without a device and left the song running on its
    // timer.
    music.StopSong();
    std::filesystem::current_path(old);
    // Neither the refused opening nor the song's start and stop reached a port.
    EXPECT_TRUE(recorder.entries().empty());
}

}  // namespace
