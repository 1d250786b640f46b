// The audio thread's pause: it sleeps only while there is nothing to do, a wake that comes between
// its question and its sleep is never lost, and a hold keeps it from sleeping at all.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "platform/AudioPause.h"
#include "support/Eventually.h"

namespace {

using namespace std::chrono_literals;

TEST(AudioPause, SleepsOnlyWhileResting) {
    platform::AudioPause pause;
    EXPECT_FALSE(pause.sleep_while([] { return false; }));
    EXPECT_FALSE(pause.paused());
}

// The audio thread takes one request after another, sleeping between them; each request is made
// and woken for while the thread may be anywhere in its loop.
TEST(AudioPause, NoWakeIsLost) {
    platform::AudioPause pause;
    std::atomic<bool> requested{false};
    std::atomic<int> taken{0};
    std::atomic<bool> done{false};
    std::thread audio([&] {
        while (!done) {
            pause.sleep_while([&] { return !requested && !done; });
            if (requested.exchange(false)) ++taken;
        }
    });
    constexpr int kRequests = 2000;
    for (int i = 1; i <= kRequests; ++i) {
        requested = true;
        pause.wake();
        if (!Eventually([&] { return taken == i; })) {
            ADD_FAILURE() << "request " << i << " was never taken";
            break;
        }
    }
    done = true;
    pause.wake();
    audio.join();
    EXPECT_EQ(taken, kRequests);
}

TEST(AudioPause, AHoldWakesTheSleeperAndKeepsItAwakeUntilReleased) {
    platform::AudioPause pause;
    std::atomic<int> sleeps{0};
    std::atomic<bool> done{false};
    std::thread audio([&] {
        while (!done) {
            if (pause.sleep_while([] { return true; })) ++sleeps;
        }
    });
    ASSERT_TRUE(Eventually([&] { return pause.paused(); }));
    pause.hold();
    ASSERT_TRUE(Eventually([&] { return sleeps == 1; })) << "the hold did not wake it";
    std::this_thread::sleep_for(20ms);
    EXPECT_FALSE(pause.paused()) << "it slept while held";
    EXPECT_EQ(sleeps, 1);
    pause.release();
    EXPECT_TRUE(Eventually([&] { return pause.paused(); })) << "it did not sleep again once released";
    done = true;
    pause.hold();
    audio.join();
}

}  // namespace
