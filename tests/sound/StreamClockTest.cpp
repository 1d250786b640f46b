// The stream clock between callbacks: advancing with time, one buffer behind the rendered frames,
// never backwards and never past what the device has been given.
#include <gtest/gtest.h>

#include "platform/AudioStreamClock.h"

namespace {

constexpr int kRate = 44100;
constexpr int kBuffer = 512;
constexpr int64_t kMs = 1'000'000;

TEST(AudioStreamClock, IsZeroBeforeTheFirstCallback) {
    platform::AudioStreamClock clock(kRate, kBuffer);
    EXPECT_EQ(clock.frame_at(5 * kMs), 0u);
}

TEST(AudioStreamClock, AdvancesWithTimeBetweenCallbacks) {
    platform::AudioStreamClock clock(kRate, kBuffer);
    clock.on_callback(10 * kBuffer, 1000 * kMs);
    EXPECT_EQ(clock.frame_at(1000 * kMs), 9u * kBuffer);
    EXPECT_EQ(clock.frame_at(1000 * kMs + 5 * kMs), 9u * kBuffer + 220);  // 5 ms is 220.5 frames
    EXPECT_EQ(clock.frame_at(1000 * kMs + 10 * kMs), 9u * kBuffer + 441);
}

TEST(AudioStreamClock, StopsAtTheRenderedFramesWhenACallbackIsLate) {
    platform::AudioStreamClock clock(kRate, kBuffer);
    clock.on_callback(10 * kBuffer, 1000 * kMs);
    EXPECT_EQ(clock.frame_at(1000 * kMs + 50 * kMs), 10u * kBuffer);
}

TEST(AudioStreamClock, NeverGoesBackWhenACallbackComesEarly) {
    platform::AudioStreamClock clock(kRate, kBuffer);
    clock.on_callback(10 * kBuffer, 1000 * kMs);
    const uint64_t before = clock.frame_at(1000 * kMs + 11 * kMs);
    clock.on_callback(11 * kBuffer, 1000 * kMs + 11 * kMs);  // a little before 11.6 ms had passed
    EXPECT_GE(clock.frame_at(1000 * kMs + 11 * kMs), before);
    EXPECT_EQ(clock.frame_at(1000 * kMs + 20 * kMs), 10u * kBuffer + 396);  // 9 ms after the callback
}

}  // namespace
