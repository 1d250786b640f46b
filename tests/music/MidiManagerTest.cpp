// The MIDI manager with recording ports in place of the system's: the choice of device, the
// opening, and the music following the program's activation.
#include <gtest/gtest.h>

#include <ostream>

#include <filesystem>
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

struct ChoiceCase {
    const char* name;
    std::vector<Port> ports;
    int chosen;
};
void PrintTo(const ChoiceCase& c, std::ostream* os) { *os << c.name; }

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
};

class DeviceChoice : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(DeviceChoice, PassesOverPortsNamed401) {
    platform::MidiRecorder recorder;
    platform::RecordingMidiPorts ports(GetParam().ports, recorder);
    MIDIMESSAGES music;
    music.ChooseMidiDevice();
    EXPECT_EQ(music.m_DeviceNumber, GetParam().chosen);
}

INSTANTIATE_TEST_SUITE_P(MidiManager, DeviceChoice, ::testing::ValuesIn(kChoices),
                         [](const auto& info) { return std::string(info.param.name); });

uint32_t ProgramZero(int channel) { return static_cast<uint32_t>(0xC0 | channel); }

// The entries of one opening: open, reset, program 0 on every channel.
void ExpectOpening(const std::vector<RecordedMidi>& entries, size_t from, int device) {
    ASSERT_GE(entries.size(), from + 18);
    EXPECT_EQ(entries[from].kind, RecordedMidi::Kind::Open);
    EXPECT_EQ(entries[from].device, device);
    EXPECT_EQ(entries[from + 1].kind, RecordedMidi::Kind::Reset);
    for (int channel = 0; channel < 16; ++channel) {
        const RecordedMidi& change = entries[from + 2 + channel];
        EXPECT_EQ(change.kind, RecordedMidi::Kind::Message);
        EXPECT_EQ(change.message, ProgramZero(channel));
        // 10 ms between program changes (the clock counts whole milliseconds).
        if (channel > 0) {
            EXPECT_GE(change.time_ms - entries[from + 1 + channel].time_ms, 9u);
        }
    }
}

class Manager : public ::testing::Test {
protected:
    void SetUp() override {
        old = std::filesystem::current_path();
        std::filesystem::current_path(folder.path());
        folder.file("TLH1.mid", song(480, {cat({note_on(0, 0, 60, 100), note_on(4800, 0, 60, 0)})}));
    }
    void TearDown() override {
        manager.CloseMusic();
        std::filesystem::current_path(old);
        LogEnabled = 0;
    }
    void Fire() { MIDIMESSAGES::MidiTimerProc(music.objFile.timerId, 1, &music); }
    std::string LogText() const {
        std::ifstream log(folder.path() / "log.txt");
        return {std::istreambuf_iterator<char>(log), std::istreambuf_iterator<char>()};
    }

    ScratchFolder folder{::testing::UnitTest::GetInstance()->current_test_info()->name()};
    std::filesystem::path old;
    platform::ManualTimers timers;
    platform::MidiRecorder recorder;
    platform::RecordingMidiPorts ports{{{"MPU-401"}, {"Synth"}}, recorder};
    MIDIMESSAGES music;
    MIDI_MANAGER manager{music};
};

TEST_F(Manager, StartUpOpensTheDeviceAndPlaysWhenActive) {
    LogEnabled = 1;
    manager.ActivateApp(1, nullptr);  // before initialization: only recorded
    EXPECT_TRUE(recorder.entries().empty());
    manager.InitializeFileNames(MusicFileList, nullptr);
    manager.InitializedMIDI();
    EXPECT_EQ(manager.CurrentFile().m_Path, std::filesystem::current_path().string() + "/TLH1.mid");
    EXPECT_STREQ(manager.CurrentFile().m_BaseName, "TLH1.mid");
    EXPECT_EQ(music.m_DeviceNumber, 1);
    ExpectOpening(recorder.entries(), 0, 1);
    EXPECT_EQ(music.objFile.playing, 1u);
    Fire();
    EXPECT_EQ(recorder.messages().back(), 0x643C90u);
    const std::string log = LogText();
    EXPECT_NE(log.find("MIDI_MANAGER::ActivateApp 1\n"), std::string::npos) << log;
    EXPECT_NE(log.find("MIDI_MANAGER::InitializeFileNames\n"), std::string::npos) << log;
    EXPECT_NE(log.find("MIDIMESSAGES::User_Opendevice objFile.hMidiOut 0\n"), std::string::npos) << log;
}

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
    Fire();
    Fire();
    recorder.clear();

    manager.ActivateApp(0, nullptr);
    EXPECT_EQ(music.objFile.hMidiOut, nullptr);
    EXPECT_EQ(music.objFile.tracks, nullptr);
    EXPECT_EQ(timers.live_count(), 0);
    auto entries = recorder.entries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].kind, RecordedMidi::Kind::Reset);
    EXPECT_EQ(entries[1].kind, RecordedMidi::Kind::Close);

    recorder.clear();
    manager.ActivateApp(1, nullptr);
    ExpectOpening(recorder.entries(), 0, 1);
    EXPECT_EQ(timers.live_count(), 1);
    Fire();
    EXPECT_EQ(recorder.messages().back(), 0x643C90u);
}

TEST_F(Manager, ReactivationWhilePlayingRestartsTheSong) {
    manager.ActivateApp(1, nullptr);
    manager.InitializeFileNames(MusicFileList, nullptr);
    manager.InitializedMIDI();
    const uint32_t first = music.objFile.timerId;
    recorder.clear();
    manager.ActivateApp(1, nullptr);
    // The device stays open; the song stops (a reset) and starts again on a new timer.
    const auto entries = recorder.entries();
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

    ScratchFolder other("manager-other");
    other.file("TLH1.mid", song(480, {cat({note_on(0, 3, 72, 50), note_on(4800, 3, 72, 0)})}));
    std::filesystem::current_path(other.path());
    recorder.clear();
    manager.ActivateApp(1, nullptr);
    EXPECT_EQ(manager.CurrentFile().m_Path, other.path().string() + "/TLH1.mid");
    Fire();
    EXPECT_EQ(recorder.messages().back(), 0x324893u);
    std::filesystem::current_path(folder.path());
}

TEST_F(Manager, PathTooLongForItsRoomIsRefused) {
    std::filesystem::path deep = folder.path();
    while (deep.string().size() < kMaxMusicPath - 5) deep /= std::string(60, 'd');
    std::filesystem::create_directories(deep);
    std::filesystem::current_path(deep);
    LogEnabled = 1;
    manager.ActivateApp(1, nullptr);
    manager.InitializeFileNames(MusicFileList, nullptr);
    LogEnabled = 0;
    std::filesystem::current_path(folder.path());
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
    EXPECT_NE(music.objFile.hMidiOut, nullptr);
    EXPECT_EQ(music.objFile.playing, 0u);
    EXPECT_EQ(timers.live_count(), 0);
}

TEST(ManagerDevice, AFailedOpeningIsMarkedAndSilent) {
    ScratchFolder folder("manager-failed");
    folder.file("TLH1.mid", song(480, {note_on(0, 0, 60, 100)}));
    const auto old = std::filesystem::current_path();
    std::filesystem::current_path(folder.path());
    platform::ManualTimers timers;
    platform::MidiRecorder recorder;
    platform::RecordingMidiPorts ports({{"Synth", true, false}}, recorder);
    MIDIMESSAGES music;
    MIDI_MANAGER manager(music);
    manager.ActivateApp(1, nullptr);
    manager.InitializeFileNames(MusicFileList, nullptr);
    EXPECT_EQ(music.m_DeviceNumber, MIDIMESSAGES::kDeviceFailed);
    EXPECT_EQ(music.objFile.hMidiOut, nullptr);
    // The song still runs, silently; closing with no device does nothing.
    EXPECT_EQ(music.objFile.playing, 1u);
    manager.CloseMusic();
    EXPECT_EQ(music.objFile.playing, 1u);
    music.StopSong();
    std::filesystem::current_path(old);
    EXPECT_TRUE(recorder.entries().empty());
}

}  // namespace
