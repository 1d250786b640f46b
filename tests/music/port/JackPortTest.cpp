// A real MIDI port: with a JACK server running (jack_port_test.sh starts one on the dummy driver),
// the messages sent to port 0 arrive at a JACK MIDI input of the test's own, in time.
#include <gtest/gtest.h>
#include <jack/jack.h>
#include <jack/midiport.h>

#include <chrono>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "music/MidiManager.h"
#include "music/TestSongs.h"
#include "platform/MidiOut.h"

namespace {

using namespace std::chrono_literals;

// A JACK client with one MIDI input that keeps every event it receives, with the cycle it came in,
// and the moment each cycle was served.
class JackMidiReceiver {
  public:
    struct Event {
        std::vector<uint8_t> bytes;
        size_t cycle = 0;
    };

    JackMidiReceiver() {
        m_served.reserve(100000);
        for (auto waited = 0ms; !m_client && waited < 10s; waited += 100ms) {
            m_client = jack_client_open("receiver", JackNoStartServer, nullptr);
            if (!m_client) std::this_thread::sleep_for(100ms);
        }
        if (!m_client) return;
        m_port = jack_port_register(m_client, "in", JACK_DEFAULT_MIDI_TYPE, JackPortIsInput, 0);
        jack_set_process_callback(m_client, &JackMidiReceiver::Process, this);
        jack_activate(m_client);
    }
    ~JackMidiReceiver() {
        if (m_client) jack_client_close(m_client);
    }
    bool ready() const { return m_client && m_port; }

    std::vector<Event> events() {
        std::lock_guard lock(m_lock);
        return m_events;
    }
    std::vector<std::chrono::steady_clock::time_point> served() {
        std::lock_guard lock(m_lock);
        return m_served;
    }

  private:
    static int Process(jack_nframes_t frames, void* user) {
        auto& self = *static_cast<JackMidiReceiver*>(user);
        void* buffer = jack_port_get_buffer(self.m_port, frames);
        const uint32_t count = jack_midi_get_event_count(buffer);
        std::lock_guard lock(self.m_lock);
        const size_t cycle = self.m_served.size();
        self.m_served.push_back(std::chrono::steady_clock::now());
        for (uint32_t i = 0; i < count; ++i) {
            jack_midi_event_t event;
            if (jack_midi_event_get(&event, buffer, i) == 0)
                self.m_events.push_back({{event.buffer, event.buffer + event.size}, cycle});
        }
        return 0;
    }

    jack_client_t* m_client = nullptr;
    jack_port_t* m_port = nullptr;
    std::mutex m_lock;
    std::vector<Event> m_events;
    std::vector<std::chrono::steady_clock::time_point> m_served;
};

// The book's start-up on a system port: the port is chosen, opened and reset, and the music
// starts; the program changes follow on the music timer's thread, 10 ms apart, and then the song.
TEST(JackPort, OpeningLeavesTheProgramChangesAndTheirPausesToTheMusicThread) {
    JackMidiReceiver receiver;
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

    // A message that arrives in cycle k was sent before cycle k was served, and after cycle k - 3
    // was (the sender's own cycle is k or k - 1, and it did not take the message in the cycle
    // before). So the pause between two arrivals is less than the span from k_a - 3 to k_b; a span
    // under 10 ms proves a pause too short, however late the cycles ran on a loaded machine.
    const auto served = receiver.served();
    for (int i = 49; i <= 64; ++i) {
        ASSERT_GE(events[i - 1].cycle, 3u);
        const auto longest_pause = served[events[i].cycle] - served[events[i - 1].cycle - 3];
        EXPECT_GE(longest_pause, 10ms) << "before event " << i;
    }
    // The caller (the user interface) was free again before the last program change was sent.
    EXPECT_LT(returned, served[events[63].cycle - 3]);
}

}  // namespace
