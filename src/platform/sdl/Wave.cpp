// Reading effect sounds: the RIFF WAVE image is parsed by SDL and its frames kept as 16-bit
// samples at the recording's own rate; mixing resamples them to the mixer's rate as it goes.
#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "platform/AudioEffectSound.h"

namespace platform {
namespace {

struct WaveBufferFree {
    void operator()(Uint8* buffer) const { SDL_FreeWAV(buffer); }
};

// 8-bit samples widen exactly (128 is silence); SDL's own widening goes through float and scales
// by 32767, which would change what is heard.
std::vector<int16_t> widen_unsigned_8(const Uint8* raw, Uint32 length) {
    std::vector<int16_t> samples(length);
    for (Uint32 i = 0; i < length; ++i) samples[i] = static_cast<int16_t>((raw[i] - 128) * 256);
    return samples;
}

// Other formats and wider layouts go through SDL's converter.
std::vector<int16_t> convert_to_16(const SDL_AudioSpec& spec, int channels, const Uint8* raw, Uint32 length) {
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_S16SYS, channels, spec.freq) < 0)
        return {};
    std::vector<Uint8> work(static_cast<std::size_t>(length) * cvt.len_mult);
    std::copy(raw, raw + length, work.begin());
    cvt.buf = work.data();
    cvt.len = static_cast<int>(length);
    if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) return {};
    const std::size_t bytes = cvt.needed ? static_cast<std::size_t>(cvt.len_cvt) : length;
    std::vector<int16_t> samples(bytes / sizeof(int16_t));
    std::memcpy(samples.data(), work.data(), samples.size() * sizeof(int16_t));
    return samples;
}

}  // namespace

DecodedWave decode_wave(std::span<const std::byte> image) {
    if (image.empty()) return {};
    SDL_RWops* source = SDL_RWFromConstMem(image.data(), static_cast<int>(image.size()));
    if (source == nullptr) return {};
    SDL_AudioSpec spec;
    Uint8* raw = nullptr;
    Uint32 length = 0;
    if (SDL_LoadWAV_RW(source, 1, &spec, &raw, &length) == nullptr) return {};
    std::unique_ptr<Uint8, WaveBufferFree> owned(raw);

    const int channels = spec.channels == 1 ? 1 : 2;
    DecodedWave decoded{{}, channels, spec.freq};
    if (spec.format == AUDIO_U8 && spec.channels == channels) {
        decoded.samples = widen_unsigned_8(raw, length);
    } else {
        decoded.samples = convert_to_16(spec, channels, raw, length);
    }
    return decoded;
}

}  // namespace platform
