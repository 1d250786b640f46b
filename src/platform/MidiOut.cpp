// Device numbers to backends: a test's recording ports when installed, else the system's ports,
// and the built-in synthesizer for the mapper.
#include "platform/MidiOut.h"

#include <atomic>

#include "platform/MidiPorts.h"

namespace platform {
namespace {

std::atomic<int> NextDeviceNumber{1};

}  // namespace

MidiOut::MidiOut() : m_number(NextDeviceNumber.fetch_add(1)) {}

int midi_out_count() {
    int count = 0;
    return recording_midi_count(&count) ? count : system_midi_count();
}

bool midi_out_name(int device, std::string* name) {
    bool readable = false;
    if (recording_midi_name(device, name, &readable)) return readable;
    return system_midi_name(device, name);
}

MidiOutPtr midi_out_open(int device) {
    MidiOutPtr opened;
    if (recording_midi_open(device, &opened)) return opened;
    return device == MIDI_MAPPER ? mapper_midi_open() : system_midi_open(device);
}

}  // namespace platform
