// MIDI output through winmm: the system's ports are its output devices, and the mapper (-1) is the
// system's MIDI mapper, which plays on Windows' own General MIDI synthesizer. No built-in
// synthesizer is needed here.
#include "platform/MidiPorts.h"

#include "platform/win32/Backend.h"

namespace platform {
namespace {

class WinmmMidiOut final : public MidiOut {
  public:
    explicit WinmmMidiOut(HMIDIOUT out) : m_out(out) {}
    ~WinmmMidiOut() override {
        midiOutReset(m_out);
        midiOutClose(m_out);
    }
    // winmm reads only the bytes the status asks for, so the packed message goes as it is.
    void short_message(uint32_t message) override { midiOutShortMsg(m_out, message); }
    void reset() override {
        for_each_reset_message([this](uint32_t message) { short_message(message); });
    }

  private:
    HMIDIOUT m_out;
};

MidiOutPtr open_device(UINT device) {
    HMIDIOUT out = nullptr;
    if (midiOutOpen(&out, device, 0, 0, CALLBACK_NULL) != MMSYSERR_NOERROR) return nullptr;
    return std::make_unique<WinmmMidiOut>(out);
}

}  // namespace

int system_midi_count() { return int(midiOutGetNumDevs()); }

bool system_midi_name(int device, std::string* name) {
    MIDIOUTCAPSW caps{};
    if (device < 0 || midiOutGetDevCapsW(UINT(device), &caps, sizeof caps) != MMSYSERR_NOERROR) return false;
    *name = win32::narrow(caps.szPname);
    return true;
}

MidiOutPtr system_midi_open(int device) { return device < 0 ? nullptr : open_device(UINT(device)); }

MidiOutPtr mapper_midi_open() { return open_device(MIDI_MAPPER); }

}  // namespace platform
