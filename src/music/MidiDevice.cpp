// Choosing and opening the MIDI output device for the sequencer, and the short messages sent to it.
#include <string>

#include "common/Log.h"
#include "music/MidiMessages.h"
#include "platform/Clock.h"

namespace {

constexpr int kChannels = 16;
constexpr uint32_t kProgramChangeWaitMs = 10;
constexpr uint8_t kProgramChange = 0xC0;
// Ports with this in their names (MPU-401 interfaces) are passed over for the first other port.
constexpr const char* kPassedOverPortMark = "401";

}  // namespace

void MIDIMESSAGES::User_Opendevice(platform::Window*) {
    {
        std::lock_guard lock(m_SongLock);
        WriteLog("MIDIMESSAGES::User_Opendevice objFile.hMidiOut %i", objFile.hMidiOut ? objFile.hMidiOut->number() : 0);
        if (objFile.hMidiOut) return;
    }
    // Opening takes a while (program changes with waits); no song plays on a device not yet open,
    // so the lock need not be held meanwhile.
    ChooseMidiDevice();
    platform::MidiOutPtr device = OpenMidiDevice(m_DeviceNumber);
    std::lock_guard lock(m_SongLock);
    m_Device = std::move(device);
    objFile.hMidiOut = m_Device.get();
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
        if (!platform::midi_out_name(i, &name)) continue;
        if (name.find(kPassedOverPortMark) == std::string::npos) {
            m_DeviceNumber = i;
            return;
        }
    }
    m_DeviceNumber = platform::MIDI_MAPPER;
}

platform::MidiOutPtr MIDIMESSAGES::OpenMidiDevice(int deviceNumber) {
    platform::MidiOutPtr device = platform::midi_out_open(deviceNumber);
    if (!device) return nullptr;
    device->reset();
    for (int channel = 0; channel < kChannels; ++channel) {
        SendProgramChange(device.get(), static_cast<uint8_t>(channel), 0);
        platform::sleep_ms(kProgramChangeWaitMs);
    }
    return device;
}

void MIDIMESSAGES::SendShortMsg(platform::MidiOut* device, uint8_t status, uint8_t channel, uint8_t first,
                                uint8_t second) {
    if (!device) return;
    device->short_message((status | channel) | static_cast<uint32_t>(first) << 8 | static_cast<uint32_t>(second) << 16);
}

void MIDIMESSAGES::SendProgramChange(platform::MidiOut* device, uint8_t channel, uint8_t program) {
    SendShortMsg(device, kProgramChange, channel, program, 0);
}
