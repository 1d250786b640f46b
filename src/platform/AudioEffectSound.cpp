// Preparing effect sounds: the RIFF WAVE image is parsed by SDL, converted to float at its own rate,
// resampled to the mixer's rate and widened to stereo, so that playing it later is a plain copy.
#include "platform/AudioEffectSound.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "platform/AudioResampler.h"
#include "platform/sdl/AudioDevice.h"

namespace platform {
namespace {

struct WaveBufferFree {
    void operator()(Uint8* buffer) const { SDL_FreeWAV(buffer); }
};

struct Decoded {
    std::vector<float> samples;  // interleaved float frames at the image's own rate
    int channels = 0;            // 1, or 2 for anything wider
    int rate = 0;
};

// Empty when the image is not a WAVE SDL can read.
Decoded decode_to_float(std::span<const std::byte> image) {
    if (image.empty()) return {};
    SDL_RWops* source = SDL_RWFromConstMem(image.data(), static_cast<int>(image.size()));
    if (source == nullptr) return {};
    SDL_AudioSpec spec;
    Uint8* raw = nullptr;
    Uint32 length = 0;
    if (SDL_LoadWAV_RW(source, 1, &spec, &raw, &length) == nullptr) return {};
    std::unique_ptr<Uint8, WaveBufferFree> owned(raw);

    const int channels = spec.channels == 1 ? 1 : 2;
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_F32SYS, channels, spec.freq) < 0)
        return {};
    std::vector<Uint8> work(static_cast<std::size_t>(length) * cvt.len_mult);
    std::copy(raw, raw + length, work.begin());
    cvt.buf = work.data();
    cvt.len = static_cast<int>(length);
    if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) return {};
    const std::size_t bytes = cvt.needed ? static_cast<std::size_t>(cvt.len_cvt) : length;

    Decoded decoded{std::vector<float>(bytes / sizeof(float)), channels, spec.freq};
    std::memcpy(decoded.samples.data(), work.data(), decoded.samples.size() * sizeof(float));
    return decoded;
}

std::vector<float> to_stereo(std::vector<float> mono) {
    std::vector<float> stereo(mono.size() * 2);
    for (std::size_t i = 0; i < mono.size(); ++i) stereo[2 * i] = stereo[2 * i + 1] = mono[i];
    return stereo;
}

}  // namespace

EffectSoundPtr prepare_effect_sound(std::span<const std::byte> wave_image) {
    const Decoded decoded = decode_to_float(wave_image);
    if (decoded.samples.empty()) return nullptr;
    // Resampled before widening to stereo: the recordings are mono, so this halves the work.
    std::vector<float> resampled = resample(decoded.samples, decoded.channels, decoded.rate, kMixRate);
    if (decoded.channels == 1) resampled = to_stereo(std::move(resampled));
    return EffectSoundPtr(new EffectSound(std::move(resampled)));
}

void EffectSoundDeleter::operator()(EffectSound* sound) const {
    // The audio thread may be playing it: the device lets go of it before it is freed.
    forget_effect_on_device(sound);
    std::default_delete<EffectSound>{}(sound);
}

}  // namespace platform
