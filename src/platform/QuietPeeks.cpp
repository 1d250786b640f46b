// The peeks that may answer "nothing waits" without a look at the queue (peek_message in
// Window.h): a fill peeks once per pixel, and a look at the queue, the clock or the system there
// would cost more than the pixel. Every backend keeps the count the same way.
#include <atomic>

#include "Backend.h"  // the backend's own, from its folder

namespace platform {

namespace {

// A due timer or new input waits at most this many peeks, a few microseconds in a fill.
// Whatever queues a message, makes a window invalid or lets time pass ends the quiet at once.
// The counter is atomic only because sleeps on other threads end it too; its relaxed loads and
// stores are plain moves.
constexpr uint32_t kQuietPeeks = 1024;

}  // namespace

std::atomic<uint32_t> detail::quiet_peeks{0};

void backend::begin_quiet_peeks() { detail::quiet_peeks.store(kQuietPeeks, std::memory_order_relaxed); }

void backend::end_quiet_peeks() { detail::quiet_peeks.store(0, std::memory_order_relaxed); }

}  // namespace platform
