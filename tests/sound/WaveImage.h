// RIFF WAVE images made in code: uncompressed PCM, one channel, 8 or 16 bits, for tests and benchmarks
// that must not depend on the program's own recordings.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace sound_test {

// `sample(i)` gives frame i in -1..1.
inline std::vector<std::byte> MakeWave(int bits, int rate, int frames,
                                       const std::function<double(int)>& sample) {
    std::vector<std::byte> image;
    auto bytes = [&](uint32_t value, int count) {
        for (int i = 0; i < count; ++i) image.push_back(static_cast<std::byte>((value >> (8 * i)) & 0xff));
    };
    auto tag = [&](std::string_view text) {
        for (char c : text) image.push_back(static_cast<std::byte>(c));
    };
    const uint32_t block = static_cast<uint32_t>(bits / 8);
    const uint32_t data_size = block * static_cast<uint32_t>(frames);
    tag("RIFF");
    bytes(36 + data_size + (data_size & 1), 4);
    tag("WAVE");
    tag("fmt ");
    bytes(16, 4);
    bytes(1, 2);  // PCM
    bytes(1, 2);  // mono
    bytes(static_cast<uint32_t>(rate), 4);
    bytes(static_cast<uint32_t>(rate) * block, 4);
    bytes(block, 2);
    bytes(static_cast<uint32_t>(bits), 2);
    tag("data");
    bytes(data_size, 4);
    for (int i = 0; i < frames; ++i) {
        const double value = std::clamp(sample(i), -1.0, 1.0);
        if (bits == 8) {
            bytes(static_cast<uint32_t>(std::lround(128 + value * 127)), 1);
        } else {
            bytes(static_cast<uint32_t>(
                      static_cast<uint16_t>(static_cast<int16_t>(std::lround(value * 32767)))),
                  2);
        }
    }
    if (data_size & 1) bytes(0, 1);
    return image;
}

// A steady level with a slow ripple: never zero, so silence in a mix is unmistakable.
inline std::vector<std::byte> MakeTone(int bits, int frames, double level = 0.25, int rate = 22050) {
    return MakeWave(bits, rate, frames, [level](int i) { return level * (1.0 + 0.2 * std::sin(i * 0.05)); });
}

}  // namespace sound_test
