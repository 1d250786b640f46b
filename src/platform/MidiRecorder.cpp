// The recording MIDI device and the recording ports that tests put in place of the system's.
#include "platform/MidiRecorder.h"

#include "platform/Clock.h"
#include "platform/MidiPorts.h"

namespace platform {
namespace {

// Turns the life of a MIDI device into entries in a shared recorder: construction adds Open,
// destruction adds Close, and the calls between add their own kinds, stamped with tick_count(). A
// RecordingMidiPorts publishes itself through one process-wide pointer, and the recording_midi
// functions answer from it, returning false while none is installed. Devices keep a reference to
// the recorder, so it must outlive them.
class RecordingMidiOut final : public MidiOut {
  public:
    RecordingMidiOut(MidiRecorder& recorder, int device) : m_recorder(recorder), m_device(device) {
        record(RecordedMidi::Kind::Open, 0);
    }
    ~RecordingMidiOut() override { record(RecordedMidi::Kind::Close, 0); }
    void short_message(uint32_t message) override { record(RecordedMidi::Kind::Message, message); }
    void reset() override { record(RecordedMidi::Kind::Reset, 0); }

  private:
    void record(RecordedMidi::Kind kind, uint32_t message) {
        m_recorder.record({kind, m_device, message, tick_count()});
    }
    MidiRecorder& m_recorder;
    int m_device;
};

// Held for the whole of a query, not just to read the pointer, so that the destructor of the
// installed ports waits until nobody is using them.
std::mutex InstalledLock;
const RecordingMidiPorts* Installed = nullptr;

}  // namespace

void MidiRecorder::record(RecordedMidi entry) {
    std::lock_guard lock(m_lock);
    m_entries.push_back(entry);
}

std::vector<RecordedMidi> MidiRecorder::entries() const {
    std::lock_guard lock(m_lock);
    // The copy is made before the guard releases the lock, so the caller's list is unaffected by
    // later recording.
    return m_entries;
}

std::vector<uint32_t> MidiRecorder::messages() const {
    std::lock_guard lock(m_lock);
    std::vector<uint32_t> messages;
    for (const RecordedMidi& entry : m_entries)
        if (entry.kind == RecordedMidi::Kind::Message) messages.push_back(entry.message);
    return messages;
}

void MidiRecorder::clear() {
    std::lock_guard lock(m_lock);
    m_entries.clear();
}

MidiOutPtr make_recording_midi_out(MidiRecorder& recorder, int device) {
    return std::make_unique<RecordingMidiOut>(recorder, device);
}

RecordingMidiPorts::RecordingMidiPorts(std::vector<Port> ports, MidiRecorder& recorder)
    : m_ports(std::move(ports)), m_recorder(recorder) {
    std::lock_guard lock(InstalledLock);
    Installed = this;
}

RecordingMidiPorts::~RecordingMidiPorts() {
    std::lock_guard lock(InstalledLock);
    Installed = nullptr;
}

bool recording_midi_count(int* count) {
    std::lock_guard lock(InstalledLock);
    if (!Installed) return false;
    *count = static_cast<int>(Installed->ports().size());
    return true;
}

// True means only that recording ports answered. With two ports, device 2 or -1 still returns
// true, with *readable false and *name untouched.
bool recording_midi_name(int device, std::string* name, bool* readable) {
    std::lock_guard lock(InstalledLock);
    if (!Installed) return false;
    const auto& ports = Installed->ports();
    *readable = device >= 0 && device < static_cast<int>(ports.size()) && ports[device].readable;
    if (*readable) *name = ports[device].name;
    return true;
}

bool recording_midi_open(int device, MidiOutPtr* opened) {
    std::lock_guard lock(InstalledLock);
    if (!Installed) return false;
    const auto& ports = Installed->ports();
    // The mapper opens even when the port list is empty. A refused device leaves *opened as it
    // was, and the result is still true.
    if (device == MIDI_MAPPER ||
        (device >= 0 && device < static_cast<int>(ports.size()) && ports[device].opens))
        *opened = make_recording_midi_out(Installed->recorder(), device);
    return true;
}

}  // namespace platform
