// The two clocks: the multimedia timer's timeGetTime, and the system's coarse tick of 64 a second
// counted from it; or a source of the tests' own.
#include "platform/Clock.h"

#include <atomic>

#include "platform/win32/Backend.h"

namespace platform {

namespace {
std::atomic<ClockSource> clock_source{nullptr};
}

uint32_t tick_count() {
    if (ClockSource source = clock_source.load(std::memory_order_relaxed)) return source();
    return timeGetTime();
}

// The tick is counted from the fine clock, not read from GetTickCount: that steps by 15.625 ms on
// Windows itself but by the millisecond under Wine, and the fill's rhythm must not depend on which.
uint32_t coarse_tick_count() {
    const uint64_t tick = uint64_t(tick_count()) * kCoarseTicksPerSecond / 1000u;
    return uint32_t(tick * 1000u / kCoarseTicksPerSecond);
}

void sleep_ms(uint32_t ms) {
    Sleep(ms);
    // Time has passed: the queue's next peek must look at the timers again.
    win32::end_quiet_peeks();
}

void set_clock_source(ClockSource source) { clock_source.store(source, std::memory_order_relaxed); }

}  // namespace platform
