// FluidSynth rendering timed messages: each message is applied at the synthesizer block boundary
// nearest its stamp, the music is rendered a batch ahead of the mixer, and the soundfont loads on a
// thread of its own.
#include "platform/Synth.h"

#include <dlfcn.h>
#include <fluidsynth.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/MidiPorts.h"
#include "platform/sdl/AudioDevice.h"

namespace platform {
namespace {

constexpr const char* kDefaultSoundfont = "/usr/share/sounds/sf2/default-GM.sf2";
constexpr double kGain = 0.4;
constexpr size_t kQueueCapacity = 8192;
constexpr uint64_t kLeadBeforeFirstRender = Synth::kRenderAheadFrames + 2048;
// Rendering rests after a tenth of a second with no voice and nothing above -120 dB: by then the
// reverb's and the chorus's tails have died away, and the synthesizer would only compute silence.
constexpr float kSilentLevel = 1e-6f;
constexpr int kQuietBeforeRestPerSecond = 10;
// Voices looked at for a chorus send: FluidSynth's default polyphony.
constexpr int kVoicesLooked = 256;
constexpr int kChorusController = 93;

enum class FontState { Loading, Loaded, Failed };

struct TimedMessage {
    uint64_t frame = 0;
    uint32_t message = 0;
};

struct SettingsDeleter {
    void operator()(fluid_settings_t* settings) const { delete_fluid_settings(settings); }
};
struct SynthDeleter {
    void operator()(fluid_synth_t* synth) const { delete_fluid_synth(synth); }
};

void silence_fluid_log() {
    static std::once_flag once;
    std::call_once(once, [] {
        for (int level = FLUID_PANIC; level < LAST_LOG_LEVEL; ++level)
            fluid_set_log_function(level, nullptr, nullptr);
    });
}

void apply(fluid_synth_t* synth, uint32_t message) {
    const int status = message & 0xF0;
    const int channel = message & 0x0F;
    const int first = message >> 8 & 0x7F;
    const int second = message >> 16 & 0x7F;
    switch (status) {
        case 0x80:
            fluid_synth_noteoff(synth, channel, first);
            break;
        case 0x90:
            if (second == 0)
                fluid_synth_noteoff(synth, channel, first);
            else
                fluid_synth_noteon(synth, channel, first, second);
            break;
        case 0xA0:
            fluid_synth_key_pressure(synth, channel, first, second);
            break;
        case 0xB0:
            fluid_synth_cc(synth, channel, first, second);
            break;
        case 0xC0:
            fluid_synth_program_change(synth, channel, first);
            break;
        case 0xD0:
            fluid_synth_channel_pressure(synth, channel, first);
            break;
        case 0xE0:
            fluid_synth_pitch_bend(synth, channel, first | second << 7);
            break;
        default:
            break;
    }
}

// FluidSynth reads a soundfont's samples in an OpenMP loop, which would start a worker thread per
// core for a few milliseconds of work, and slower than one thread does it. The thread count is the
// calling thread's own setting, asked of whichever OpenMP runtime FluidSynth brought along.
void load_on_this_thread_alone() {
    using SetThreadCount = void (*)(int);
    if (const auto set = reinterpret_cast<SetThreadCount>(dlsym(RTLD_DEFAULT, "omp_set_num_threads"))) set(1);
}

}  // namespace

std::string synth_soundfont_path() {
    const char* chosen = std::getenv("TALLYHUE_SOUNDFONT");
    return chosen && *chosen ? chosen : kDefaultSoundfont;
}

struct Synth::State {
    int sample_rate = 0;
    int block = 64;
    std::unique_ptr<fluid_settings_t, SettingsDeleter> settings;
    std::unique_ptr<fluid_synth_t, SynthDeleter> synth;
    std::atomic<FontState> font{FontState::Loading};
    std::thread loader;

    // The queue is filled by the threads that send and emptied by the audio thread.
    std::mutex queue_lock;
    std::array<TimedMessage, kQueueCapacity> queue;
    size_t queue_head = 0;
    size_t queue_size = 0;
    std::atomic<bool> silence_requested{false};

    std::atomic<int> largest_render{0};
    // The audio thread's own. The batch rendered last: `ahead_count` frames from stream frame
    // `ahead_first`, which the mixer's buffers take as they reach them.
    std::vector<float> ahead = std::vector<float>(2 * static_cast<size_t>(kRenderAheadFrames));
    uint64_t ahead_first = 0;
    int ahead_count = 0;
    int batch_frames = kRenderAheadFrames;
    // `rendered` counts the frames the synthesizer was asked for, rendered
    // or rested: its block phase. Rests begin and end on block boundaries only, where the
    // synthesizer's own position is on one too, so that the two stay in step.
    uint64_t rendered = 0;
    uint64_t quiet_frames = 0;
    bool resting = false;
    bool chorus_on = false;

    // Applies, at a block boundary at `frame`, every message whose nearest boundary this is;
    // false when there was none.
    bool apply_due(uint64_t frame) {
        const uint64_t horizon = frame + static_cast<uint64_t>(block / 2);
        std::lock_guard lock(queue_lock);
        bool applied = false;
        while (queue_size > 0 && queue[queue_head].frame < horizon) {
            apply(synth.get(), queue[queue_head].message);
            queue_head = (queue_head + 1) % kQueueCapacity;
            --queue_size;
            applied = true;
        }
        return applied;
    }

    // FluidSynth runs its chorus on every block whether or not anything is sent to it, a tenth to
    // a fifth of its work for the book's tune, which sends nothing there. So the chorus is off
    // until something may be sent to it: a channel's chorus controller above nought (the source of
    // the default modulator and of the book soundfont's own) or a sounding voice whose soundfont
    // sets a chorus send; then it stays on. Until then its output was silence, and its
    // modulation's phase was never fixed before either: it moves on only while the synthesizer
    // renders, rests aside.
    bool chorus_may_be_sent_to() {
        fluid_synth_t* fluid = synth.get();
        for (int channel = 0; channel < fluid_synth_count_midi_channels(fluid); ++channel) {
            int level = 0;
            if (fluid_synth_get_cc(fluid, channel, kChorusController, &level) == FLUID_OK && level > 0)
                return true;
        }
        std::array<fluid_voice_t*, kVoicesLooked> voices{};
        fluid_synth_get_voicelist(fluid, voices.data(), kVoicesLooked, -1);
        for (fluid_voice_t* voice : voices) {
            if (voice == nullptr) break;
            if (fluid_voice_gen_get(voice, GEN_CHORUSSEND) > 0.0f) return true;
        }
        return false;
    }

    void turn_chorus_on_when_sent_to() {
        if (chorus_on || !chorus_may_be_sent_to()) return;
        fluid_synth_chorus_on(synth.get(), -1, 1);
        chorus_on = true;
    }

    void count_quiet(const float* interleaved, int frames) {
        float peak = 0.0f;
        for (int i = 0; i < 2 * frames; ++i) peak = std::max(peak, std::fabs(interleaved[i]));
        const bool quiet = peak < kSilentLevel && fluid_synth_get_active_voice_count(synth.get()) == 0;
        quiet_frames = quiet ? quiet_frames + static_cast<uint64_t>(frames) : 0;
    }

    bool ahead_holds(uint64_t frame) const {
        return ahead_count > 0 && frame >= ahead_first &&
               frame < ahead_first + static_cast<uint64_t>(ahead_count);
    }

    // Renders the next batch from stream frame `first_frame`, for the mixer's buffer of
    // `buffer_frames`. A tenth of a second of the music at once, eight times less often, takes the
    // audio thread a fifth less CPU: each time it wakes it finds FluidSynth's voices, samples and
    // reverb cold in the cache. Where a batch takes longer than half the buffer lasts, so that the
    // device would wait for it, the batches are halved from then on.
    void synthesize_batch(uint64_t first_frame, int buffer_frames) {
        const auto started = std::chrono::steady_clock::now();
        float* out = ahead.data();
        const int frames = batch_frames;
        const auto block_size = static_cast<uint64_t>(block);
        const auto rest_after = static_cast<uint64_t>(sample_rate / kQuietBeforeRestPerSecond);
        int done = 0;
        while (done < frames) {
            const auto phase = static_cast<int>(rendered % block_size);
            if (phase == 0) {
                if (apply_due(first_frame + done)) {
                    quiet_frames = 0;
                    turn_chorus_on_when_sent_to();
                }
                resting = quiet_frames >= rest_after;
            }
            const int slice = std::min(frames - done, block - phase);
            if (resting) {
                std::fill(out + 2 * done, out + 2 * (done + slice), 0.0f);
            } else {
                fluid_synth_write_float(synth.get(), slice, out, 2 * done, 2, out, 2 * done + 1, 2);
                count_quiet(out + 2 * done, slice);
            }
            done += slice;
            rendered += slice;
        }
        ahead_first = first_frame;
        ahead_count = frames;
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - started;
        if (took.count() > 0.5 * buffer_frames / sample_rate)
            batch_frames = std::max(block, batch_frames / 2);
    }
};

Synth::Synth(int sample_rate) : m(std::make_unique<State>()) {
    silence_fluid_log();
    m->sample_rate = sample_rate;
    m->settings.reset(new_fluid_settings());
    fluid_settings_setnum(m->settings.get(), "synth.sample-rate", sample_rate);
    fluid_settings_setnum(m->settings.get(), "synth.gain", kGain);
    // Only the samples of the programs in use are held in memory (some 6 MB less for the book's
    // soundfont); a program's samples are read when a channel first selects it.
    fluid_settings_setint(m->settings.get(), "synth.dynamic-sample-loading", 1);
    fluid_settings_setint(m->settings.get(), "synth.chorus.active", 0);
    m->synth.reset(new_fluid_synth(m->settings.get()));
    if (!m->synth) {
        m->font = FontState::Failed;
        return;
    }
    m->block = fluid_synth_get_internal_bufsize(m->synth.get());
    m->loader = std::thread([state = m.get(), path = synth_soundfont_path()] {
        load_on_this_thread_alone();
        const bool loaded = fluid_synth_sfload(state->synth.get(), path.c_str(), 1) != FLUID_FAILED;
        state->font = loaded ? FontState::Loaded : FontState::Failed;
    });
}

Synth::~Synth() {
    if (m->loader.joinable()) m->loader.join();
}

bool Synth::wait_until_loaded() {
    if (m->loader.joinable()) m->loader.join();
    return m->font == FontState::Loaded;
}

int Synth::sample_rate() const { return m->sample_rate; }
int Synth::block_frames() const { return m->block; }
bool Synth::resting() const { return m->resting; }
int Synth::batch_frames() const { return m->batch_frames; }

bool Synth::idle() const {
    const FontState font = m->font.load();
    if (font == FontState::Loading) return false;
    std::lock_guard lock(m->queue_lock);
    return font == FontState::Failed || (m->resting && m->queue_size == 0);
}

uint64_t Synth::lead_frames_for(int buffer_frames) {
    return static_cast<uint64_t>(kRenderAheadFrames) + static_cast<uint64_t>(buffer_frames) * 5 / 2;
}

uint64_t Synth::lead_frames() const {
    const int largest = m->largest_render.load();
    return largest > 0 ? lead_frames_for(largest) : kLeadBeforeFirstRender;
}

void Synth::queue_message(uint32_t message, uint64_t frame) {
    std::lock_guard lock(m->queue_lock);
    if (m->queue_size == kQueueCapacity) return;
    m->queue[(m->queue_head + m->queue_size) % kQueueCapacity] = {frame, message};
    ++m->queue_size;
}

void Synth::queue_reset(uint64_t frame) {
    for_each_reset_message([&](uint32_t message) { queue_message(message, frame); });
}

void Synth::silence() {
    {
        std::lock_guard lock(m->queue_lock);
        m->queue_size = 0;
    }
    m->silence_requested = true;
}

void Synth::render(float* out, int frames, uint64_t first_frame) {
    if (frames > m->largest_render.load()) m->largest_render = frames;
    // Until the soundfont is in, nothing can sound; the messages wait in the queue.
    if (m->font.load() != FontState::Loaded) {
        std::fill(out, out + 2 * frames, 0.0f);
        return;
    }
    if (m->silence_requested.exchange(false)) {
        fluid_synth_all_sounds_off(m->synth.get(), -1);
        m->ahead_count = 0;
    }
    int done = 0;
    while (done < frames) {
        const uint64_t frame = first_frame + static_cast<uint64_t>(done);
        if (!m->ahead_holds(frame)) m->synthesize_batch(frame, frames);
        const auto offset = static_cast<int>(frame - m->ahead_first);
        const int count = std::min(frames - done, m->ahead_count - offset);
        std::copy_n(m->ahead.data() + 2 * offset, 2 * count, out + 2 * done);
        done += count;
    }
}

namespace {

class SynthMidiOut : public MidiOut {
  public:
    SynthMidiOut(Synth& synth, std::function<uint64_t()> clock) : m_synth(synth), m_clock(std::move(clock)) {}
    void short_message(uint32_t message) override { m_synth.queue_message(message, m_clock()); }
    void reset() override { m_synth.queue_reset(m_clock()); }

  protected:
    Synth& m_synth;

  private:
    std::function<uint64_t()> m_clock;
};

// The mapper: messages are stamped ahead of the frame being heard by the synthesizer's lead, so
// that each falls inside a buffer not yet rendered and keeps its place in time; a device paused
// while the music rested plays on at once.
class MapperMidiOut final : public SynthMidiOut {
  public:
    explicit MapperMidiOut(Synth& synth)
        : SynthMidiOut(synth, [&synth] { return audio_stream_frame() + synth.lead_frames(); }) {
        m_synth.silence();
        audio_set_music_source(&m_synth);
    }
    ~MapperMidiOut() override { audio_set_music_source(nullptr); }

    void short_message(uint32_t message) override {
        SynthMidiOut::short_message(message);
        wake_audio_device();
    }
    void reset() override {
        SynthMidiOut::reset();
        wake_audio_device();
    }
};

int mixer_rate() {
    const int rate = audio_sample_rate();
    return rate > 0 ? rate : 44100;
}

// Made at the first opening of the mapper and kept, so the soundfont is loaded once.
__attribute__((init_priority(1001))) std::unique_ptr<Synth> MapperSynth;

}  // namespace

MidiOutPtr make_synth_midi_out(Synth& synth, std::function<uint64_t()> clock) {
    return std::make_unique<SynthMidiOut>(synth, std::move(clock));
}

MidiOutPtr mapper_midi_open() {
    if (!MapperSynth) MapperSynth = std::make_unique<Synth>(mixer_rate());
    return std::make_unique<MapperMidiOut>(*MapperSynth);
}

}  // namespace platform
