// The system's MIDI output ports through RtMidi: the ALSA sequencer where the machine has one,
// else a running JACK server; with neither there are no ports.
#include <RtMidi.h>
#include <jack/jack.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/MidiPorts.h"

namespace platform {
namespace {

constexpr const char* kClientName = "Tallyhue";

constexpr const char* kAlsaSequencer = "/dev/snd/seq";
constexpr const char* kJackFolder = "/dev/shm";

void ignore_midi_error(RtMidiError::Type, const std::string&, void*) {}
void ignore_jack_message(const char*) {}

// Asked first, so that neither API is tried where its service is missing: both write to the
// console when they fail.
bool alsa_sequencer_present() { return access(kAlsaSequencer, R_OK | W_OK) == 0; }

bool is_socket(const std::string& path) {
    struct stat status {};
    return stat(path.c_str(), &status) == 0 && S_ISSOCK(status.st_mode);
}

// A running server keeps its socket in the shared-memory folder: JACK 1 as
// jack-<uid>/<server>/jack_0, JACK 2 as jack_<server>_<uid>_0. Looking for it first spares a
// machine without a server the client library's probe, which runs "jackd -l" through a shell.
bool jack_server_socket_present() {
    const char* named = std::getenv("JACK_DEFAULT_SERVER");
    const std::string server = named && *named ? named : "default";
    const std::string uid = std::to_string(getuid());
    const std::string folder = kJackFolder;
    return is_socket(folder + "/jack-" + uid + "/" + server + "/jack_0") ||
           is_socket(folder + "/jack_" + server + "_" + uid + "_0");
}

// The socket may outlive a server that died: the server must answer as well.
bool jack_server_running() {
    if (!jack_server_socket_present()) return false;
    jack_set_error_function(ignore_jack_message);
    jack_set_info_function(ignore_jack_message);
    jack_client_t* probe = jack_client_open(kClientName, JackNoStartServer, nullptr);
    if (!probe) return false;
    jack_client_close(probe);
    return true;
}

// A fresh connection to the system's MIDI, or none. The constructor throws when the API's service
// is missing all the same (the sequencer device present but unusable): that counts as no ports.
std::unique_ptr<RtMidiOut> connect_system_midi() {
    for (const RtMidi::Api api : {RtMidi::LINUX_ALSA, RtMidi::UNIX_JACK}) {
        if (api == RtMidi::LINUX_ALSA ? !alsa_sequencer_present() : !jack_server_running()) continue;
        try {
            auto out = std::make_unique<RtMidiOut>(api, kClientName);
            out->setErrorCallback(ignore_midi_error, nullptr);
            return out;
        } catch (const RtMidiError&) {
        }
    }
    return nullptr;
}

class SystemMidiOut final : public MidiOut {
  public:
    explicit SystemMidiOut(std::unique_ptr<RtMidiOut> out) : m_out(std::move(out)) {}
    ~SystemMidiOut() override { m_out->closePort(); }

    void short_message(uint32_t message) override {
        const uint8_t status = message & 0xFF;
        const unsigned char bytes[3] = {status, static_cast<uint8_t>(message >> 8 & 0x7F),
                                        static_cast<uint8_t>(message >> 16 & 0x7F)};
        // Program change and channel pressure carry one data byte.
        const size_t length = (status & 0xE0) == 0xC0 ? 2 : 3;
        m_out->sendMessage(bytes, length);
    }

    void reset() override {
        for_each_reset_message([this](uint32_t message) { short_message(message); });
    }

  private:
    std::unique_ptr<RtMidiOut> m_out;
};

}  // namespace

int system_midi_count() {
    const auto out = connect_system_midi();
    return out ? static_cast<int>(out->getPortCount()) : 0;
}

bool system_midi_name(int device, std::string* name) {
    const auto out = connect_system_midi();
    if (!out || device < 0 || device >= static_cast<int>(out->getPortCount())) return false;
    *name = out->getPortName(static_cast<unsigned>(device));
    return true;
}

MidiOutPtr system_midi_open(int device) {
    auto out = connect_system_midi();
    if (!out || device < 0 || device >= static_cast<int>(out->getPortCount())) return nullptr;
    out->openPort(static_cast<unsigned>(device), kClientName);
    if (!out->isPortOpen()) return nullptr;
    return std::make_unique<SystemMidiOut>(std::move(out));
}

}  // namespace platform
