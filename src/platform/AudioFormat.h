// The one sample format of the mixer and the device: interleaved stereo float at a fixed rate,
// with a short buffer so that a sound starts within about ten milliseconds of its request.
#pragma once

namespace platform {

constexpr int kMixRate = 44100;
constexpr int kMixChannels = 2;
constexpr int kMixBufferFrames = 512;

}  // namespace platform
