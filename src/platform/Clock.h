// The two clocks and sleeping.
#pragma once

#include <cstdint>

namespace platform {

// Milliseconds of a monotonic clock, wrapping as unsigned 32 bits.
uint32_t tick_count();
void sleep_ms(uint32_t ms);

// The coarse system tick in milliseconds of the same clock, wrapping as unsigned 32 bits: it stands
// still between steps of 15.625 ms (64 a second), reading 0, 15, 31, 46, 62, ... The fill and the
// clear pace their redraws by it; their rhythm on the screen and in the speaker was designed for
// this tick. Everything else reads tick_count.
uint32_t coarse_tick_count();
inline constexpr uint32_t kCoarseTicksPerSecond = 64;

// Tests drive the clock with a function of their own; none restores the real clock. The coarse tick
// then follows the test's milliseconds in its own steps.
using ClockSource = uint32_t (*)();
void set_clock_source(ClockSource source);

}  // namespace platform
