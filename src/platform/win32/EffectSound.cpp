// Preparing effect sounds: the RIFF WAVE image (PCM of 8 or 16 bits, or 32-bit float) is read here,
// converted to float at its own rate, resampled to the mixer's rate and widened to stereo, so that
// playing it later is a plain copy.
#include <cstdint>
#include <cstring>
#include <memory>

#include "platform/AudioEffectSound.h"
#include "platform/AudioResampler.h"
#include "platform/win32/AudioDevice.h"

namespace platform {
namespace {

struct Decoded {
    std::vector<float> samples;  // interleaved float frames at the image's own rate
    int channels = 0;
    int rate = 0;
};

uint32_t read_le(const uint8_t* at, int bytes) {
    uint32_t value = 0;
    for (int i = bytes - 1; i >= 0; --i) value = (value << 8) | at[i];
    return value;
}

float sample_at(const uint8_t* at, int format, int bits) {
    if (format == 3) {
        float value;
        std::memcpy(&value, at, sizeof value);
        return value;
    }
    if (bits == 8) return (float(at[0]) - 128.0f) / 128.0f;
    return float(int16_t(read_le(at, 2))) / 32768.0f;
}

// Empty when the image is not a WAVE of a format read here.
Decoded decode_to_float(std::span<const std::byte> image) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(image.data());
    const size_t size = image.size();
    if (size < 12 || std::memcmp(bytes, "RIFF", 4) != 0 || std::memcmp(bytes + 8, "WAVE", 4) != 0) return {};
    int format = 0, channels = 0, rate = 0, bits = 0;
    const uint8_t* data = nullptr;
    size_t data_size = 0;
    for (size_t at = 12; at + 8 <= size;) {
        const uint8_t* chunk = bytes + at;
        const size_t length = std::min<size_t>(read_le(chunk + 4, 4), size - at - 8);
        if (std::memcmp(chunk, "fmt ", 4) == 0 && length >= 16) {
            format = int(read_le(chunk + 8, 2));
            channels = int(read_le(chunk + 10, 2));
            rate = int(read_le(chunk + 12, 4));
            bits = int(read_le(chunk + 22, 2));
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            data = chunk + 8;
            data_size = length;
        }
        at += 8 + length + (length & 1);
    }
    const bool readable = (format == 1 && (bits == 8 || bits == 16)) || (format == 3 && bits == 32);
    if (!readable || channels < 1 || rate <= 0 || data == nullptr) return {};

    // Anything wider than stereo keeps its first two channels.
    const int kept = channels == 1 ? 1 : 2;
    const size_t frame_bytes = size_t(channels) * size_t(bits / 8);
    const size_t frames = data_size / frame_bytes;
    Decoded decoded{std::vector<float>(frames * size_t(kept)), kept, rate};
    for (size_t frame = 0; frame < frames; ++frame) {
        for (int channel = 0; channel < kept; ++channel) {
            decoded.samples[frame * size_t(kept) + size_t(channel)] =
                sample_at(data + frame * frame_bytes + size_t(channel) * size_t(bits / 8), format, bits);
        }
    }
    return decoded;
}

std::vector<float> to_stereo(const std::vector<float>& mono) {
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
    if (decoded.channels == 1) resampled = to_stereo(resampled);
    return EffectSoundPtr(new EffectSound(std::move(resampled)));
}

void EffectSoundDeleter::operator()(EffectSound* sound) const {
    // The audio thread may be playing it: the device lets go of it before it is freed.
    forget_effect_on_device(sound);
    std::default_delete<EffectSound>{}(sound);
}

}  // namespace platform
