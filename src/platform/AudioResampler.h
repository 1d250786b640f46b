// Sample-rate conversion of a whole recording, done once when a sound is prepared.
#pragma once

#include <span>
#include <vector>

namespace platform {

// Band-limited (windowed-sinc, polyphase) conversion of interleaved frames from one rate to another.
// Frame 0 of the result lies at frame 0 of the input; the result holds ceil(frames * to / from) frames.
std::vector<float> resample(std::span<const float> interleaved, int channels, int from_rate, int to_rate);

}  // namespace platform
