// The stream clock's estimate, read lock-free by the music timer while the audio thread updates it.
#include "platform/AudioStreamClock.h"

#include <algorithm>

namespace platform {

// Only one thread may call this: the sequence is loaded and stored back in separate steps, not as
// one atomic increment.
void AudioStreamClock::on_callback(uint64_t first_frame, int64_t now_ns) {
    const uint32_t sequence = sequence_.load(std::memory_order_relaxed);
    sequence_.store(sequence + 1, std::memory_order_relaxed);
    // Orders the odd sequence before the pair, so a reader that picks up a new value below also
    // finds the sequence moved on and retries.
    std::atomic_thread_fence(std::memory_order_release);
    callback_frame_.store(first_frame, std::memory_order_relaxed);
    callback_ns_.store(now_ns, std::memory_order_relaxed);
    sequence_.store(sequence + 2, std::memory_order_release);
    started_.store(true, std::memory_order_release);
}

uint64_t AudioStreamClock::frame_at(int64_t now_ns) {
    if (!started_.load(std::memory_order_acquire)) return latest_.load(std::memory_order_relaxed);
    uint64_t frame;
    int64_t at_ns;
    uint32_t before, after;
    do {
        before = sequence_.load(std::memory_order_acquire);
        frame = callback_frame_.load(std::memory_order_relaxed);
        at_ns = callback_ns_.load(std::memory_order_relaxed);
        std::atomic_thread_fence(std::memory_order_acquire);
        after = sequence_.load(std::memory_order_relaxed);
    } while ((before & 1) != 0 || before != after);

    // While the device plays the previous buffer the listener is that buffer's length behind.
    const int64_t elapsed = std::max<int64_t>(0, now_ns - at_ns) * rate_ / 1'000'000'000;
    // At 44100 Hz with 512-frame buffers and a callback at frame 1024, 5 ms later gives 1024 + 220
    // - 512 = 732; after 20 ms the sum is 1394 and is held at 1024.
    const int64_t estimate = std::clamp<int64_t>(static_cast<int64_t>(frame) + elapsed - buffer_frames_, 0,
                                                 static_cast<int64_t>(frame));
    uint64_t latest = latest_.load(std::memory_order_relaxed);
    const uint64_t wanted = static_cast<uint64_t>(estimate);
    // A failed exchange reloads `latest`, so the loop ends once another thread has published an
    // equal or later frame.
    while (wanted > latest && !latest_.compare_exchange_weak(latest, wanted, std::memory_order_relaxed)) {
    }
    return std::max(latest, wanted);
}

}  // namespace platform
