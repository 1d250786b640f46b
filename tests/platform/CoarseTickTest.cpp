// The coarse tick: steps of 15.625 ms of the same clock as the millisecond one, driven by the
// tests' clock when they set one.
#include <gtest/gtest.h>

#include <set>

#include "platform/Clock.h"

namespace {

using namespace platform;

uint32_t DrivenMs = 0;
uint32_t DrivenClock() { return DrivenMs; }

struct TickCase {
    uint32_t ms;
    uint32_t tick;
};

TEST(CoarseTickTest, FollowsADrivenClockInStepsOf15Point625Ms) {
    set_clock_source(DrivenClock);
    const TickCase cases[] = {{0, 0},       {15, 0},      {16, 15},     {31, 15},      {32, 31},
                              {46, 31},     {47, 46},     {62, 46},     {63, 62},      {999, 984},
                              {1000, 1000}, {1015, 1000}, {1016, 1015}, {64000, 64000}};
    for (const TickCase& c : cases) {
        DrivenMs = c.ms;
        EXPECT_EQ(coarse_tick_count(), c.tick) << c.ms << " ms";
        EXPECT_EQ(tick_count(), c.ms);
    }
    set_clock_source(nullptr);
}

// Holds however the test is scheduled: every reading lies on the 15.625 ms grid, 100 ms of the
// fine clock see at most eight of them, and a reading is never ahead of the fine clock read after
// it nor more than a step behind the one read before it.
TEST(CoarseTickTest, TheRealTickStandsStillBetweenStepsOf15Or16Ms) {
    std::set<uint32_t> readings;
    const uint32_t start = tick_count();
    while (tick_count() - start < 100) readings.insert(coarse_tick_count());
    EXPECT_LE(readings.size(), 8u);
    for (uint32_t reading : readings) {
        const uint64_t step = (uint64_t(reading) * kCoarseTicksPerSecond + 999) / 1000;
        EXPECT_EQ(step * 1000 / kCoarseTicksPerSecond, reading) << reading << " is not on the grid";
    }
    const uint32_t before = tick_count();
    const uint32_t coarse = coarse_tick_count();
    const uint32_t after = tick_count();
    EXPECT_LE(coarse, after);
    EXPECT_LE(before - coarse, 16u);
}

}  // namespace
