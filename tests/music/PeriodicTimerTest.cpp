// The periodic timer on its own thread, and the sequencer on it while the UI thread stops,
// replaces and closes the song (run under ThreadSanitizer as well).
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "music/MidiMessages.h"
#include "music/TestSongs.h"
#include "platform/MidiRecorder.h"
#include "platform/PeriodicTimer.h"

namespace {

using namespace std::chrono_literals;
using namespace testsongs;

struct Counter {
    std::atomic<int> firings{0};
    std::atomic<uint32_t> id{0};
    int kill_at = 0;                   // kill itself at this firing, if set
    std::atomic<uint32_t> started{0};  // a timer started from within the firing
};

uint32_t CountFiring(uint32_t id, uint32_t, void* user) {
    auto& counter = *static_cast<Counter*>(user);
    const int firing = ++counter.firings;
    if (firing == counter.kill_at) platform::timer_kill(id);
    return 1;
}

uint32_t StartAnotherAndDie(uint32_t id, uint32_t, void* user) {
    auto& counter = *static_cast<Counter*>(user);
    platform::timer_kill(id);
    counter.started = platform::timer_start(1, CountFiring, &counter);
    return 1;
}

// Asks to sleep `sleep` periods after each firing and keeps the periods each firing was told of.
struct Sleeper {
    uint32_t sleep = 0;
    std::mutex lock;
    std::vector<uint32_t> passed;
};

uint32_t SleepAsAsked(uint32_t, uint32_t periods, void* user) {
    auto& sleeper = *static_cast<Sleeper*>(user);
    std::lock_guard lock(sleeper.lock);
    sleeper.passed.push_back(periods);
    return sleeper.sleep;
}

// Waits, within a generous bound, for the condition.
template <typename Condition>
bool WaitFor(Condition condition) {
    for (auto waited = 0ms; waited < 5s; waited += 1ms) {
        if (condition()) return true;
        std::this_thread::sleep_for(1ms);
    }
    return false;
}

TEST(PeriodicTimer, FiresUntilKilledAndNeverAfter) {
    Counter counter;
    const uint32_t id = platform::timer_start(platform::TIMER_PERIOD_MIN_MS, CountFiring, &counter);
    ASSERT_NE(id, 0u);
    ASSERT_TRUE(WaitFor([&] { return counter.firings >= 20; }));
    platform::timer_kill(id);
    const int at_kill = counter.firings;
    std::this_thread::sleep_for(20ms);
    EXPECT_EQ(counter.firings, at_kill);
    platform::timer_kill(id);  // dead already: harmless
}

TEST(PeriodicTimer, AFiringMayKillItsOwnTimer) {
    Counter counter;
    counter.kill_at = 3;
    const uint32_t id = platform::timer_start(1, CountFiring, &counter);
    ASSERT_TRUE(WaitFor([&] { return counter.firings >= 3; }));
    std::this_thread::sleep_for(20ms);
    EXPECT_EQ(counter.firings, 3);
    platform::timer_kill(id);
}

TEST(PeriodicTimer, AFiringMayStartTheNextTimer) {
    Counter counter;
    platform::timer_start(1, StartAnotherAndDie, &counter);
    ASSERT_TRUE(WaitFor([&] { return counter.firings >= 5; }));
    platform::timer_kill(counter.started);
    const int at_kill = counter.firings;
    std::this_thread::sleep_for(10ms);
    EXPECT_EQ(counter.firings, at_kill);
}

TEST(PeriodicTimer, SleepsThroughThePeriodsItIsToldItCanDoWithout) {
    Sleeper sleeper;
    sleeper.sleep = 20;
    const uint32_t id = platform::timer_start(1, SleepAsAsked, &sleeper);
    ASSERT_TRUE(WaitFor([&] {
        std::lock_guard lock(sleeper.lock);
        return sleeper.passed.size() >= 3;
    }));
    platform::timer_kill(id);
    // The first firing comes one period after the start; each later one is told of the periods it
    // slept through, at least as many as were asked for (more when the thread woke late).
    std::lock_guard lock(sleeper.lock);
    EXPECT_GE(sleeper.passed[0], 1u);
    for (size_t i = 1; i < sleeper.passed.size(); ++i) EXPECT_GE(sleeper.passed[i], 20u) << i;
}

TEST(PeriodicTimer, AKillWakesATimerThatSleepsLong) {
    Sleeper sleeper;
    sleeper.sleep = 100'000'000;  // more than a day
    const uint32_t id = platform::timer_start(1, SleepAsAsked, &sleeper);
    ASSERT_TRUE(WaitFor([&] {
        std::lock_guard lock(sleeper.lock);
        return !sleeper.passed.empty();
    }));
    platform::timer_kill(id);  // returns at once rather than at the end of the sleep
    std::lock_guard lock(sleeper.lock);
    EXPECT_EQ(sleeper.passed.size(), 1u);
}

TEST(PeriodicTimer, ManualTimersNeverFire) {
    const platform::ManualTimers timers;
    Counter counter;
    const uint32_t id = platform::timer_start(1, CountFiring, &counter);
    EXPECT_TRUE(timers.is_live(id));
    std::this_thread::sleep_for(10ms);
    EXPECT_EQ(counter.firings, 0);
    platform::timer_kill(id);
    EXPECT_FALSE(timers.is_live(id));
}

// A song of a few milliseconds that loops through its restart on the timer thread again and again,
// while the UI thread replaces, stops and closes it.
TEST(SequencerOnTimer, UiThreadAndTimerThreadShareTheSongSafely) {
    ScratchFolder folder("sequencer-threads");
    const std::string path = folder.file(
        "song.mid", song(500, {cat({note_on(0, 0, 60, 100), note_on(3, 0, 60, 0)}), note_on(2, 1, 62, 90)}));
    platform::MidiRecorder recorder;
    platform::RecordingMidiPorts ports({}, recorder);  // the mapper: no pauses before the song
    const auto notes = [&recorder] {
        size_t count = 0;
        for (uint32_t message : recorder.messages()) count += (message & 0xF0) == 0x90;
        return count;
    };
    MIDIMESSAGES music;
    for (int round = 0; round < 12; ++round) {
        music.User_Opendevice(nullptr);
        music.PlaySong(&path);
        // Each round lets the song loop once on the timer thread before the UI thread acts on it,
        // however slowly a loaded machine runs that thread.
        const size_t before = notes();
        ASSERT_TRUE(WaitFor([&] { return notes() >= before + 3; })) << round;
        std::this_thread::sleep_for(std::chrono::milliseconds(round % 7));
        music.PlaySong();
        std::this_thread::sleep_for(std::chrono::milliseconds(round % 5));
        if (round % 2 == 0) {
            music.StopSong();
            // Nothing reaches the device once StopSong has returned.
            const size_t after_stop = recorder.entries().size();
            std::this_thread::sleep_for(5ms);
            EXPECT_EQ(recorder.entries().size(), after_stop);
        }
        music.CloseMidi();
    }
}

}  // namespace
