// Sound output: one audio device for the whole program and a mixer with two sources on it,
// the effect voice (one sound at a time, once or looping) and the music synthesizer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

namespace platform {

// Opens the device; with no usable sound output it falls back to a silent device, so the program
// runs on. Returns false only when not even that could be opened.
[[nodiscard]] bool audio_open();
void audio_close();
int audio_sample_rate();

// A WAVE image prepared once (its frames kept at the recording's own rate), so that playing it reads
// no file and allocates nothing.
class EffectSound;
struct EffectSoundDeleter {
    void operator()(EffectSound*) const;
};
using EffectSoundPtr = std::unique_ptr<EffectSound, EffectSoundDeleter>;
EffectSoundPtr prepare_effect_sound(std::span<const std::byte> wave_image);

// Starts the sound at once, ending the one that plays; none ends what plays and starts nothing.
void play_effect(const EffectSound* sound, bool loop);
void stop_effect();

// The music synthesizer renders into the mixer on the audio thread. `first_frame` is the stream
// position of out[0]; audio_stream_frame() estimates the position being heard now. out[] arrives
// silent; the source writes (or adds) its frames, and the effect voice is added after it.
class MusicSource {
  public:
    virtual ~MusicSource() = default;
    virtual void render(float* interleaved_stereo, int frames, uint64_t first_frame) = 0;
    // True while render() would write nothing but silence until the source is given something new
    // to play; the device may then stop asking. Asked where render() runs.
    virtual bool idle() const { return false; }
};
void audio_set_music_source(MusicSource* source);  // none removes it; returns after the mixer let go
uint64_t audio_stream_frame();

}  // namespace platform
