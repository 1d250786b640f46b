// Preparing effect sounds: the RIFF WAVE image is parsed by SDL, converted to stereo float at its own
// rate, then resampled to the mixer's rate, so that playing it later is a plain copy.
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

// Stereo float frames at the image's own rate; empty when the image is not a WAVE SDL can read.
std::vector<float> decode_to_stereo_float(std::span<const std::byte> image, int& rate) {
    if (image.empty()) return {};
    SDL_RWops* source = SDL_RWFromConstMem(image.data(), static_cast<int>(image.size()));
    if (source == nullptr) return {};
    SDL_AudioSpec spec;
    Uint8* raw = nullptr;
    Uint32 length = 0;
    if (SDL_LoadWAV_RW(source, 1, &spec, &raw, &length) == nullptr) return {};
    std::unique_ptr<Uint8, WaveBufferFree> owned(raw);

    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_F32SYS, kMixChannels, spec.freq) < 0)
        return {};
    std::vector<Uint8> work(static_cast<std::size_t>(length) * cvt.len_mult);
    std::copy(raw, raw + length, work.begin());
    cvt.buf = work.data();
    cvt.len = static_cast<int>(length);
    if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) return {};
    const std::size_t bytes = cvt.needed ? static_cast<std::size_t>(cvt.len_cvt) : length;

    std::vector<float> frames(bytes / sizeof(float));
    std::memcpy(frames.data(), work.data(), frames.size() * sizeof(float));
    rate = spec.freq;
    return frames;
}

}  // namespace

EffectSoundPtr prepare_effect_sound(std::span<const std::byte> wave_image) {
    int rate = 0;
    std::vector<float> frames = decode_to_stereo_float(wave_image, rate);
    if (frames.empty()) return nullptr;
    return EffectSoundPtr(new EffectSound(resample(frames, kMixChannels, rate, kMixRate)));
}

void EffectSoundDeleter::operator()(EffectSound* sound) const {
    // The audio thread may be playing it: the device lets go of it before it is freed.
    forget_effect_on_device(sound);
    std::default_delete<EffectSound>{}(sound);
}

}  // namespace platform
