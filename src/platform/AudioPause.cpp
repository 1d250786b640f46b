// The pause's wake-ups: each one under the lock that the sleeping audio thread checks them by.
#include "platform/AudioPause.h"

namespace platform {

void AudioPause::wake() {
    {
        std::lock_guard lock(mutex_);
        ++wakes_;
    }
    woken_.notify_one();
}

void AudioPause::hold() {
    {
        std::lock_guard lock(mutex_);
        ++holds_;
    }
    woken_.notify_one();
}

void AudioPause::release() {
    std::lock_guard lock(mutex_);
    --holds_;
}

bool AudioPause::paused() {
    std::lock_guard lock(mutex_);
    return paused_;
}

}  // namespace platform
