// A prepared effect sound heard at the mixer's rate: its 16-bit frames, read by the backend's
// WAVE reader, resampled as they are mixed.
#include <algorithm>

#include "AudioDevice.h"  // the backend's own, from its folder
#include "platform/AudioEffectSound.h"

namespace platform {

EffectSound::EffectSound(std::vector<int16_t> interleaved, int channels, int rate)
    : samples_(std::move(interleaved)),
      channels_(channels),
      resampler_(rate, kMixRate),
      frames_(static_cast<std::size_t>(
          resampler_.output_frames(static_cast<int64_t>(samples_.size()) / channels))) {}

float EffectSound::sample(std::size_t frame, int channel) const {
    return resampler_.frame(samples_, channels_, std::min(channel, channels_ - 1),
                            static_cast<int64_t>(frame));
}

void EffectSound::add_to(float* out, std::size_t first, std::size_t count) const {
    for (std::size_t i = 0; i < count; ++i) {
        const int64_t frame = static_cast<int64_t>(first + i);
        const float left = resampler_.frame(samples_, channels_, 0, frame);
        out[kMixChannels * i] += left;
        out[kMixChannels * i + 1] += channels_ == 1 ? left : resampler_.frame(samples_, channels_, 1, frame);
    }
}

EffectSoundPtr prepare_effect_sound(std::span<const std::byte> wave_image) {
    DecodedWave decoded = decode_wave(wave_image);
    if (decoded.samples.empty()) return nullptr;
    return EffectSoundPtr(new EffectSound(std::move(decoded.samples), decoded.channels, decoded.rate));
}

void EffectSoundDeleter::operator()(EffectSound* sound) const {
    // The audio thread may be playing it: the device lets go of it before it is freed.
    forget_effect_on_device(sound);
    std::default_delete<EffectSound>{}(sound);
}

}  // namespace platform
