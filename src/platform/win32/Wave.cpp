// Reading effect sounds: the RIFF WAVE image (PCM of 8 or 16 bits) is read here and its frames
// kept as 16-bit samples at the recording's own rate; mixing resamples them as it goes.
#include <cstdint>
#include <cstring>
#include <memory>

#include "platform/AudioEffectSound.h"

namespace platform {
namespace {

uint32_t read_le(const uint8_t* at, int bytes) {
    uint32_t value = 0;
    for (int i = bytes - 1; i >= 0; --i) value = (value << 8) | at[i];
    return value;
}

// 8-bit samples widen exactly: 128 is silence.
int16_t sample_at(const uint8_t* at, int bits) {
    if (bits == 8) return int16_t((int(at[0]) - 128) * 256);
    return int16_t(read_le(at, 2));
}

}  // namespace

DecodedWave decode_wave(std::span<const std::byte> image) {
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
    const bool readable = format == 1 && (bits == 8 || bits == 16);
    if (!readable || channels < 1 || rate <= 0 || data == nullptr) return {};

    // Anything wider than stereo keeps its first two channels.
    const int kept = channels == 1 ? 1 : 2;
    const size_t frame_bytes = size_t(channels) * size_t(bits / 8);
    const size_t frames = data_size / frame_bytes;
    DecodedWave decoded{std::vector<int16_t>(frames * size_t(kept)), kept, rate};
    for (size_t frame = 0; frame < frames; ++frame) {
        for (int channel = 0; channel < kept; ++channel) {
            decoded.samples[frame * size_t(kept) + size_t(channel)] =
                sample_at(data + frame * frame_bytes + size_t(channel) * size_t(bits / 8), bits);
        }
    }
    return decoded;
}

}  // namespace platform
