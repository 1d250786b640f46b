// The built-in General MIDI synthesizer (the MIDI mapper): FluidSynth with the system's soundfont,
// rendered into the audio mixer. Each message carries the stream frame at which it is to be heard;
// rendering applies it at the synthesizer block nearest that frame, so what is heard keeps the
// song's timing to within half a block, whatever the size of the mixer's buffers. The music is
// rendered in batches ahead of the mixer's buffers, which take their frames from the batch.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/Audio.h"
#include "platform/MidiOut.h"

namespace platform {

// TALLYHUE_SOUNDFONT when set, else the system's default General MIDI soundfont.
std::string synth_soundfont_path();

class Synth final : public MusicSource {
  public:
    // Frames rendered in one go, some 93 ms: eight of the mixer's buffers. Fewer on a machine too
    // slow to render that many in half a buffer's time (batch_frames()).
    static constexpr int kRenderAheadFrames = 4096;

    // The soundfont loads on a thread of its own; messages wait until it is in, so that creating a
    // synthesizer never holds up the caller.
    explicit Synth(int sample_rate);
    ~Synth() override;
    Synth(const Synth&) = delete;
    Synth& operator=(const Synth&) = delete;

    // True when the soundfont loaded.
    bool wait_until_loaded();
    int sample_rate() const;
    // Frames per block of the synthesizer: the grain at which messages take effect.
    int block_frames() const;
    // How far ahead of the frame being heard a message sent now should be stamped so that it still
    // lies ahead of the batch rendered next, for the mixer's buffers of `buffer_frames`: the mixer's
    // clock runs one buffer behind what it mixed, the batch may have been rendered as that buffer
    // was mixed, and the next buffer follows; half a buffer more absorbs the callbacks' jitter.
    static uint64_t lead_frames_for(int buffer_frames);
    // The same for the largest buffer the mixer has asked for so far.
    uint64_t lead_frames() const;

    // Safe from any thread; never allocates. A full queue drops the message.
    void queue_message(uint32_t message, uint64_t frame);
    void queue_reset(uint64_t frame);
    // Ends every sound at once, queued messages included (a device being opened afresh).
    void silence();

    void render(float* interleaved_stereo, int frames, uint64_t first_frame) override;
    // True while no voice sounds and every tail has died away: rendering then writes silence
    // without asking the synthesizer, until the next message. Read where render() runs.
    bool resting() const;
    // The frames rendered in one go now. Read where render() runs.
    int batch_frames() const;
    // Resting with no message waiting, or without a soundfont: nothing can sound until a message.
    bool idle() const override;

  private:
    struct State;
    std::unique_ptr<State> m;
};

// A device that plays on `synth`, stamping each message with clock(). The mapper uses the mixer's
// stream position; offline rendering passes a clock of its own.
MidiOutPtr make_synth_midi_out(Synth& synth, std::function<uint64_t()> clock);

}  // namespace platform
