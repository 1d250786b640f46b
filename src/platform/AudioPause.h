// Lets the audio thread sleep while nothing sounds instead of handing the device one buffer of
// silence after another, and wakes it the moment there is something to hear. The device's own
// buffers have played out by the time it sleeps: a sound asked for then starts in the next buffer,
// from its first frame.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace platform {

class AudioPause {
  public:
    // The audio thread, before it renders a buffer: sleeps while `resting()` holds until wake() or
    // hold(); true when it slept. `resting()` is asked under the pause's own lock, so that whatever
    // a waker changed before its wake() is seen, and nothing is lost between the question and the sleep.
    template <typename Resting>
    bool sleep_while(Resting resting) {
        std::unique_lock lock(mutex_);
        if (holds_ > 0 || !resting()) return false;
        const uint64_t seen = wakes_;
        paused_ = true;
        woken_.wait(lock, [&] { return wakes_ != seen || holds_ > 0; });
        paused_ = false;
        return true;
    }

    // Any thread, after it asked for something to be heard: the audio thread goes on at once.
    void wake();
    // Any thread: the audio thread renders on, and does not sleep again until release() (its
    // device is about to be locked, or closed).
    void hold();
    void release();

    bool paused();

  private:
    std::mutex mutex_;
    std::condition_variable woken_;
    uint64_t wakes_ = 0;
    int holds_ = 0;
    bool paused_ = false;
};

}  // namespace platform
