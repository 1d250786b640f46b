// A JACK client of the tests with one MIDI input, "receiver:in", that keeps every event it receives
// with the cycle it came in, and the moment each cycle was served (the steady clock, which is
// CLOCK_MONOTONIC).
//
// A message that arrives in cycle k was sent before cycle k was served, and after cycle k - 3 was
// (the sender's own cycle is k or k - 1, and it did not take the message in the cycle before).
#pragma once

#include <jack/jack.h>
#include <jack/midiport.h>

#include <chrono>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

namespace jacktest {

using namespace std::chrono_literals;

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
    // The earliest and the latest moment at which the event could have been sent.
    static std::chrono::steady_clock::time_point sent_after(
        const std::vector<std::chrono::steady_clock::time_point>& served, const Event& event) {
        return event.cycle >= 3 ? served[event.cycle - 3] : std::chrono::steady_clock::time_point{};
    }
    static std::chrono::steady_clock::time_point sent_before(
        const std::vector<std::chrono::steady_clock::time_point>& served, const Event& event) {
        return served[event.cycle];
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

}  // namespace jacktest
