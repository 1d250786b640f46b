// Sample-rate conversion of a recording, frame by frame as it is played.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace platform {

// Band-limited (windowed-sinc, polyphase) conversion of interleaved 16-bit frames from one rate to
// another. Frame 0 of the result lies at frame 0 of the input; a recording of n frames becomes
// ceil(n * to / from) frames. The filter is computed once, when the resampler is made.
class Resampler {
  public:
    Resampler(int from_rate, int to_rate);

    int64_t output_frames(int64_t input_frames) const;
    // Output frame `frame`, channel `channel`, of `interleaved` (`channels` channels), full scale 1.0.
    float frame(std::span<const int16_t> interleaved, int channels, int channel, int64_t frame) const;

  private:
    int up_ = 1;            // the ratio to / from reduced to up / down: every output frame falls on one of
    int down_ = 1;          // `up` phases between input frames
    int first_offset_ = 0;  // input frame of the first tap, relative to the frame at or before the output
    int taps_ = 0;
    std::vector<float> weights_;  // up x taps, each phase normalised to unity gain; empty at equal rates
};

// 16-bit samples as the mixer hears them: -32768 is -1.0.
constexpr float kSampleScale = 1.0f / 32768.0f;

}  // namespace platform
