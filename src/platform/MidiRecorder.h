// A MIDI device of the layer's own that records what it is sent, with the time, so that tests can
// check what the music code did. RecordingMidiPorts puts such devices in place of the system's
// ports and the mapper for as long as it lives.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "platform/MidiOut.h"

namespace platform {

struct RecordedMidi {
    enum class Kind { Open, Message, Reset, Close };
    Kind kind = Kind::Message;
    int device = 0;        // the port number, or MIDI_MAPPER
    uint32_t message = 0;  // for Kind::Message
    uint32_t time_ms = 0;  // tick_count() when it happened
};

// Shared by every recording device; safe to use from any thread.
class MidiRecorder {
  public:
    void record(RecordedMidi entry);
    std::vector<RecordedMidi> entries() const;
    // Just the short messages, in the order they were sent.
    std::vector<uint32_t> messages() const;
    void clear();

  private:
    mutable std::mutex m_lock;
    std::vector<RecordedMidi> m_entries;
};

MidiOutPtr make_recording_midi_out(MidiRecorder& recorder, int device);

class RecordingMidiPorts {
  public:
    struct Port {
        std::string name;
        bool readable = true;  // false: asking for its name fails
        bool opens = true;     // false: opening it fails
    };
    RecordingMidiPorts(std::vector<Port> ports, MidiRecorder& recorder);
    ~RecordingMidiPorts();
    RecordingMidiPorts(const RecordingMidiPorts&) = delete;
    RecordingMidiPorts& operator=(const RecordingMidiPorts&) = delete;

    const std::vector<Port>& ports() const { return m_ports; }
    MidiRecorder& recorder() const { return m_recorder; }

  private:
    std::vector<Port> m_ports;
    MidiRecorder& m_recorder;
};

}  // namespace platform
