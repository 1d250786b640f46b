// Where the listener is in the audio stream now, between the device's callbacks: the frame count at
// the last callback advanced by the time since, one buffer behind what was just rendered.
#pragma once

#include <atomic>
#include <cstdint>

namespace platform {

class AudioStreamClock {
  public:
    AudioStreamClock(int sample_rate, int buffer_frames)
        : rate_(sample_rate), buffer_frames_(buffer_frames) {}

    // The audio thread, at the start of each callback: `first_frame` is the frame about to be rendered.
    void on_callback(uint64_t first_frame, int64_t now_ns);
    // Any thread: never decreases, never passes the frames already handed to the device.
    uint64_t frame_at(int64_t now_ns);

  private:
    const int rate_;
    const int buffer_frames_;
    // A sequence lock: odd while the audio thread writes the pair below.
    std::atomic<uint32_t> sequence_{0};
    std::atomic<uint64_t> callback_frame_{0};
    std::atomic<int64_t> callback_ns_{0};
    std::atomic<bool> started_{false};
    std::atomic<uint64_t> latest_{0};
};

}  // namespace platform
