// A real MIDI port: with a JACK server running (jack_port_test.sh starts one on the dummy driver),
// the messages sent to port 0 arrive at a JACK MIDI input of the test's own.
#include <gtest/gtest.h>
#include <jack/jack.h>
#include <jack/midiport.h>

#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "music/MidiMessages.h"
#include "platform/MidiOut.h"

namespace {

using namespace std::chrono_literals;

// A JACK client with one MIDI input that keeps every event it receives.
class JackMidiReceiver {
public:
    JackMidiReceiver() {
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

    std::vector<std::vector<uint8_t>> events() {
        std::lock_guard lock(m_lock);
        return m_events;
    }

private:
    static int Process(jack_nframes_t frames, void* user) {
        auto& self = *static_cast<JackMidiReceiver*>(user);
        void* buffer = jack_port_get_buffer(self.m_port, frames);
        const uint32_t count = jack_midi_get_event_count(buffer);
        std::lock_guard lock(self.m_lock);
        for (uint32_t i = 0; i < count; ++i) {
            jack_midi_event_t event;
            if (jack_midi_event_get(&event, buffer, i) == 0)
                self.m_events.emplace_back(event.buffer, event.buffer + event.size);
        }
        return 0;
    }

    jack_client_t* m_client = nullptr;
    jack_port_t* m_port = nullptr;
    std::mutex m_lock;
    std::vector<std::vector<uint8_t>> m_events;
};

TEST(JackPort, MessagesSentToPortZeroArrive) {
    JackMidiReceiver receiver;
    ASSERT_TRUE(receiver.ready()) << "no JACK server";
    ASSERT_EQ(platform::midi_out_count(), 1);
    std::string name;
    ASSERT_TRUE(platform::midi_out_name(0, &name));
    EXPECT_EQ(name, "receiver:in");

    // Opened as the manager opens it: a reset, then program 0 on every channel.
    platform::MidiOutPtr device = MIDIMESSAGES::OpenMidiDevice(0);
    ASSERT_NE(device, nullptr);
    MIDIMESSAGES::SendShortMsg(device.get(), 0x90, 9, 76, 127);
    constexpr size_t kExpected = 16 * 3 + 16 + 1;
    for (auto waited = 0ms; receiver.events().size() < kExpected && waited < 5s; waited += 10ms)
        std::this_thread::sleep_for(10ms);

    const auto events = receiver.events();
    ASSERT_EQ(events.size(), kExpected);
    EXPECT_EQ(events[0], (std::vector<uint8_t>{0xB0, 64, 0}));
    EXPECT_EQ(events[1], (std::vector<uint8_t>{0xB0, 123, 0}));
    EXPECT_EQ(events[47], (std::vector<uint8_t>{0xBF, 121, 0}));
    for (int channel = 0; channel < 16; ++channel)
        EXPECT_EQ(events[48 + channel], (std::vector<uint8_t>{static_cast<uint8_t>(0xC0 | channel), 0}));
    EXPECT_EQ(events.back(), (std::vector<uint8_t>{0x99, 76, 127}));
}

}  // namespace
