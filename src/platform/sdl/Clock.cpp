// The millisecond clock and the coarse tick: CLOCK_MONOTONIC, or a source of the tests' own.
#include "platform/Clock.h"

#include <atomic>
#include <cerrno>
#include <ctime>

#include "platform/sdl/WindowSystem.h"

namespace platform {

namespace {

std::atomic<ClockSource> clock_source{nullptr};

constexpr uint64_t kNsPerCoarseTick = 1'000'000'000u / kCoarseTicksPerSecond;

uint64_t monotonic_ns() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return uint64_t(now.tv_sec) * 1'000'000'000u + uint64_t(now.tv_nsec);
}

// The milliseconds at which a tick begins, rounded down as the tick's own reading is.
uint32_t ms_of_coarse_tick(uint64_t tick) { return uint32_t(tick * 1000u / kCoarseTicksPerSecond); }

}  // namespace

uint32_t tick_count() {
    if (ClockSource source = clock_source.load(std::memory_order_relaxed)) return source();
    return uint32_t(monotonic_ns() / 1'000'000u);
}

uint32_t coarse_tick_count() {
    if (ClockSource source = clock_source.load(std::memory_order_relaxed)) {
        return ms_of_coarse_tick(uint64_t(source()) * kCoarseTicksPerSecond / 1000u);
    }
    return ms_of_coarse_tick(sdl::coarse_ticks());
}

void sleep_ms(uint32_t ms) {
    timespec rest{time_t(ms / 1000), long(ms % 1000) * 1000000L};
    while (nanosleep(&rest, &rest) != 0 && errno == EINTR) {
    }
    // Time has passed: the queue's next peek must look at the timers again.
    sdl::end_quiet_peeks();
}

void set_clock_source(ClockSource source) { clock_source.store(source, std::memory_order_relaxed); }

namespace sdl {

uint64_t coarse_ticks() { return monotonic_ns() / kNsPerCoarseTick; }

uint32_t ms_until_next_coarse_tick() {
    const uint64_t now = monotonic_ns();
    const uint64_t rest = kNsPerCoarseTick - now % kNsPerCoarseTick;
    return uint32_t((rest + 999'999u) / 1'000'000u);
}

}  // namespace sdl

}  // namespace platform
