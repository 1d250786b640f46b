// The millisecond clock and sleeping.
#pragma once

#include <cstdint>

namespace platform {

// Milliseconds of a monotonic clock, wrapping as unsigned 32 bits.
uint32_t tick_count();
void sleep_ms(uint32_t ms);

// Tests drive the clock with a function of their own; none restores the real clock.
using ClockSource = uint32_t (*)();
void set_clock_source(ClockSource source);

}  // namespace platform
