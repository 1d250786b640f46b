// The millisecond clock: CLOCK_MONOTONIC, or a source of the tests' own.
#include "platform/Clock.h"

#include <atomic>
#include <cerrno>
#include <ctime>

#include "platform/sdl/WindowSystem.h"

namespace platform {

namespace {
std::atomic<ClockSource> clock_source{nullptr};
}

uint32_t tick_count() {
    if (ClockSource source = clock_source.load(std::memory_order_relaxed)) return source();
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return uint32_t(uint64_t(now.tv_sec) * 1000u + uint64_t(now.tv_nsec) / 1000000u);
}

void sleep_ms(uint32_t ms) {
    timespec rest{time_t(ms / 1000), long(ms % 1000) * 1000000L};
    while (nanosleep(&rest, &rest) != 0 && errno == EINTR) {
    }
    // Time has passed: the queue's next peek must look at the timers again.
    sdl::end_quiet_peeks();
}

void set_clock_source(ClockSource source) { clock_source.store(source, std::memory_order_relaxed); }

}  // namespace platform
