// Inside the layer: the backends behind MidiOut.h. Not for the code above the layer.
#pragma once

#include <string>

#include "platform/MidiOut.h"

namespace platform {

// The system's ports through RtMidi.
int system_midi_count();
bool system_midi_name(int device, std::string* name);
MidiOutPtr system_midi_open(int device);

// The built-in synthesizer playing into the mixer.
MidiOutPtr mapper_midi_open();

// The recording ports of a test, when installed (MidiRecorder.h); false when none is.
bool recording_midi_count(int* count);
bool recording_midi_name(int device, std::string* name, bool* readable);
bool recording_midi_open(int device, MidiOutPtr* opened);

// The messages that silence a channel: sustain off, all notes off, reset all controllers.
struct ChannelReset {
    uint8_t controller;
    uint8_t value;
};
inline constexpr ChannelReset kChannelReset[] = {{64, 0}, {123, 0}, {121, 0}};
constexpr int kMidiChannels = 16;
// The control-change messages of a reset, one after the other, passed to send(message).
template <typename Send>
void for_each_reset_message(Send send) {
    for (int channel = 0; channel < kMidiChannels; ++channel)
        for (const ChannelReset& step : kChannelReset)
            send(static_cast<uint32_t>(0xB0 | channel) | static_cast<uint32_t>(step.controller) << 8 |
                 static_cast<uint32_t>(step.value) << 16);
}

}  // namespace platform
