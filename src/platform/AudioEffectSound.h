// A prepared effect sound: the recording's frames as 16-bit samples at its own rate, one or two
// channels, resampled to the mixer's format (kMixRate, stereo float) while it is mixed. A quarter
// of the float stereo copy at the mixer's rate for 16-bit mono at half the rate, and what is heard
// is the same: each frame is filtered exactly as that copy was.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/Audio.h"
#include "platform/AudioFormat.h"
#include "platform/AudioResampler.h"

namespace platform {

// A WAVE image's frames as the backend's reader takes them out (sdl/Wave.cpp, win32/Wave.cpp).
struct DecodedWave {
    std::vector<int16_t> samples;  // interleaved frames at the image's own rate; empty: not a WAVE it reads
    int channels = 0;              // 1, or 2 for anything wider
    int rate = 0;
};
DecodedWave decode_wave(std::span<const std::byte> image);

class EffectSound {
  public:
    // `interleaved` holds frames of `channels` (1 or 2) samples at `rate` frames per second.
    EffectSound(std::vector<int16_t> interleaved, int channels, int rate);

    // Frames at the mixer's rate.
    std::size_t frames() const { return frames_; }
    // Sample `channel` (0 left, 1 right) of frame `frame` at the mixer's rate; mono is on both.
    float sample(std::size_t frame, int channel) const;
    // Adds frames [first, first + count) at the mixer's rate into `out`, interleaved stereo.
    void add_to(float* out, std::size_t first, std::size_t count) const;

  private:
    std::vector<int16_t> samples_;
    int channels_;
    Resampler resampler_;
    std::size_t frames_;
};

}  // namespace platform
