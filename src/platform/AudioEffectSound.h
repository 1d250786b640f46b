// A prepared effect sound: the frames of a WAVE image in the mixer's format (kMixRate, stereo float).
#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "platform/Audio.h"
#include "platform/AudioFormat.h"

namespace platform {

class EffectSound {
  public:
    explicit EffectSound(std::vector<float> interleaved_stereo) : samples_(std::move(interleaved_stereo)) {}

    std::span<const float> samples() const { return samples_; }
    std::size_t frames() const { return samples_.size() / kMixChannels; }

  private:
    std::vector<float> samples_;
};

}  // namespace platform
