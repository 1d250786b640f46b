// A real MIDI port: with a JACK server running (jack_port_test.sh starts one on the dummy driver),
// the messages sent to port 0 arrive at a JACK MIDI input of the test's own, in time.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "JackMidiReceiver.h"
#include "music/MidiManager.h"
#include "music/TestSongs.h"
#include "platform/MidiOut.h"

namespace {

using namespace std::chrono_literals;
using Receiver = jacktest::JackMidiReceiver;

// The book's start-up on a system port: the port is chosen, opened and reset, and the music
// starts; the program changes follow on the music timer's thread, 10 ms apart, and then the song.
TEST(JackPort, OpeningLeavesTheProgramChangesAndTheirPausesToTheMusicThread) {
    Receiver receiver;
    ASSERT_TRUE(receiver.ready()) << "no JACK server";
    ASSERT_EQ(platform::midi_out_count(), 1);
    std::string name;
    ASSERT_TRUE(platform::midi_out_name(0, &name));
    EXPECT_EQ(name, "receiver:in");

    testsongs::ScratchFolder folder("jack-port");
    folder.file("TLH1.mid", testsongs::song(480, {testsongs::cat({testsongs::note_on(0, 9, 76, 127),
                                                                  testsongs::note_on(4800, 9, 76, 0)})}));
    const auto old = std::filesystem::current_path();
    std::filesystem::current_path(folder.path());
    MIDIMESSAGES music;
    MIDI_MANAGER manager(music);
    manager.ActivateApp(1, nullptr);
    manager.InitializeFileNames(MusicFileList, nullptr);
    const auto returned = std::chrono::steady_clock::now();
    std::filesystem::current_path(old);
    ASSERT_EQ(music.m_DeviceNumber, 0);

    constexpr size_t kExpected = 16 * 3 + 16 + 1;
    for (auto waited = 0ms; receiver.events().size() < kExpected && waited < 5s; waited += 10ms)
        std::this_thread::sleep_for(10ms);
    manager.CloseMusic();

    const auto events = receiver.events();
    ASSERT_GE(events.size(), kExpected);
    EXPECT_EQ(events[0].bytes, (std::vector<uint8_t>{0xB0, 64, 0}));
    EXPECT_EQ(events[1].bytes, (std::vector<uint8_t>{0xB0, 123, 0}));
    EXPECT_EQ(events[47].bytes, (std::vector<uint8_t>{0xBF, 121, 0}));
    for (int channel = 0; channel < 16; ++channel)
        EXPECT_EQ(events[48 + channel].bytes,
                  (std::vector<uint8_t>{static_cast<uint8_t>(0xC0 | channel), 0}));
    EXPECT_EQ(events[64].bytes, (std::vector<uint8_t>{0x99, 76, 127}));

    // A pause shorter than 10 ms shows as a span under 10 ms from the earliest moment the one
    // message can have been sent to the latest the next one can, however late the cycles ran.
    const auto served = receiver.served();
    for (int i = 49; i <= 64; ++i) {
        ASSERT_GE(events[i - 1].cycle, 3u);
        const auto longest_pause =
            Receiver::sent_before(served, events[i]) - Receiver::sent_after(served, events[i - 1]);
        EXPECT_GE(longest_pause, 10ms) << "before event " << i;
    }
    // The caller (the user interface) was free again before the last program change was sent.
    EXPECT_LT(returned, Receiver::sent_after(served, events[63]));
}

}  // namespace
