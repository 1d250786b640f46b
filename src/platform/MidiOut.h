// MIDI output devices: the system's MIDI output ports, numbered from 0, and the built-in General
// MIDI synthesizer as the mapper (-1), which plays through the audio mixer.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace platform {

constexpr int MIDI_MAPPER = -1;

// An open device; destroying it closes it.
class MidiOut {
  public:
    MidiOut();
    virtual ~MidiOut() = default;
    MidiOut(const MidiOut&) = delete;
    MidiOut& operator=(const MidiOut&) = delete;

    // Status in the low byte, the first data byte in the second, the second data byte in the third.
    virtual void short_message(uint32_t message) = 0;
    // All notes off and controllers reset on every channel.
    virtual void reset() = 0;
    // A number that names this open device in the log; never 0, never reused.
    int number() const { return m_number; }

  private:
    int m_number;
};
using MidiOutPtr = std::unique_ptr<MidiOut>;

// The system's output ports (the ALSA sequencer, else a JACK server; none when neither answers).
int midi_out_count();
// False when the port's name cannot be read.
bool midi_out_name(int device, std::string* name);
// A port 0..count-1 or MIDI_MAPPER; none on failure.
[[nodiscard]] MidiOutPtr midi_out_open(int device);

}  // namespace platform
