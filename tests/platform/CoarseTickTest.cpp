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

TEST(CoarseTickTest, TheRealTickStandsStillBetweenStepsOf15Or16Ms) {
    std::set<uint32_t> readings;
    const uint32_t start = tick_count();
    while (tick_count() - start < 100) readings.insert(coarse_tick_count());
    ASSERT_GE(readings.size(), 6u);
    for (auto it = std::next(readings.begin()); it != readings.end(); ++it) {
        const uint32_t step = *it - *std::prev(it);
        EXPECT_TRUE(step == 15 || step == 16) << step;
    }
    // Never ahead of the millisecond clock, and at most a step behind it.
    const uint32_t coarse = coarse_tick_count();
    const uint32_t fine = tick_count();
    EXPECT_LE(fine - coarse, 17u);
}

}  // namespace
