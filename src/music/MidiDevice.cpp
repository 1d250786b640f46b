// Choosing and opening the MIDI output device for the sequencer, and the short messages sent to it.
#include <string>

#include "common/Log.h"
#include "music/MidiMessages.h"

namespace {

constexpr uint8_t kProgramChange = 0xC0;

// Ports that make no sound of their own, each known by a mark in its name; the first port without
// one is chosen. A port's name cannot tell whether the program behind it only records what it
// reads, so such ports count as making sound.
struct SilentPort {
    const char* mark;
    const char* reason;
};
constexpr SilentPort kSilentPorts[] = {
    {"401", "an MPU-401 interface"},
    {"Midi Through", "a pass-through port, which hands its data on to other programs"},
};

const SilentPort* SilentPortNamed(const std::string& name) {
    for (const SilentPort& port : kSilentPorts)
        if (name.find(port.mark) != std::string::npos) return &port;
    return nullptr;
}

}  // namespace

void MIDIMESSAGES::User_Opendevice(platform::Window*) {
    {
        std::lock_guard lock(m_SongLock);
        WriteLog("MIDIMESSAGES::User_Opendevice objFile.hMidiOut %i",
                 objFile.hMidiOut ? objFile.hMidiOut->number() : 0);
        if (objFile.hMidiOut) return;
    }
    // No song plays on a device not yet open, so the lock need not be held while it opens.
    ChooseMidiDevice();
    platform::MidiOutPtr device = OpenMidiDevice(m_DeviceNumber);
    // The built-in synthesizer takes a program change at once. A system port is given time between
    // them; the sequencer sends them with those pauses on its own thread before the song begins,
    // so that opening never holds up the user interface.
    const bool pauses = device && m_DeviceNumber != platform::MIDI_MAPPER;
    if (device && !pauses)
        for (int channel = 0; channel < kChannels; ++channel) SendProgramChange(device.get(), channel, 0);
    std::lock_guard lock(m_SongLock);
    m_Device = std::move(device);
    objFile.hMidiOut = m_Device.get();
    m_ProgramChangesSent = pauses ? 0 : kChannels;
    if (!objFile.hMidiOut) m_DeviceNumber = kDeviceFailed;
}

void MIDIMESSAGES::User_Opendevice(platform::MidiOutPtr device) {
    std::lock_guard lock(m_SongLock);
    m_Device = std::move(device);
    objFile.hMidiOut = m_Device.get();
}

void MIDIMESSAGES::ChooseMidiDevice() {
    const int count = platform::midi_out_count();
    for (int i = 0; i < count; ++i) {
        std::string name;
        if (!platform::midi_out_name(i, &name)) {
            WriteLog("MIDIMESSAGES::ChooseMidiDevice : port %i passed over: its name cannot be read", i);
            continue;
        }
        if (const SilentPort* silent = SilentPortNamed(name)) {
            WriteLog("MIDIMESSAGES::ChooseMidiDevice : port %i \"%s\" passed over: %s", i, name.c_str(),
                     silent->reason);
            continue;
        }
        WriteLog("MIDIMESSAGES::ChooseMidiDevice : port %i \"%s\" chosen", i, name.c_str());
        m_DeviceNumber = i;
        return;
    }
    WriteLog("MIDIMESSAGES::ChooseMidiDevice : the built-in synthesizer chosen: %s",
             count > 0 ? "no port makes sound" : "there are no ports");
    m_DeviceNumber = platform::MIDI_MAPPER;
}

platform::MidiOutPtr MIDIMESSAGES::OpenMidiDevice(int deviceNumber) {
    platform::MidiOutPtr device = platform::midi_out_open(deviceNumber);
    if (device) device->reset();
    return device;
}

void MIDIMESSAGES::SendShortMsg(platform::MidiOut* device, uint8_t status, uint8_t channel, uint8_t first,
                                uint8_t second) {
    if (!device) return;
    device->short_message((status | channel) | static_cast<uint32_t>(first) << 8 |
                          static_cast<uint32_t>(second) << 16);
}

void MIDIMESSAGES::SendProgramChange(platform::MidiOut* device, uint8_t channel, uint8_t program) {
    SendShortMsg(device, kProgramChange, channel, program, 0);
}
