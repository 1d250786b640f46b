// Periodic timers on threads of their own, woken on absolute deadlines of the steady clock so
// that the period does not drift with the time each firing takes, and sleeping through the periods
// that their firings say they can do without. How a thread sleeps is the system's (TimerWait).
#include "platform/PeriodicTimer.h"

#include <pthread.h>
#include <time.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>

#include "platform/TimerWait.h"

namespace platform {
namespace {

constexpr int64_t kNanosPerMs = 1'000'000;
// A timer that fell this many periods behind (a stalled machine) starts counting afresh rather
// than catching up on them all in one firing.
constexpr int64_t kMaxPeriodsBehind = 50;

struct Timer {
    uint32_t id = 0;
    int64_t period_ns = 0;
    TimerProc proc = nullptr;
    void* user = nullptr;
    TimerWait wait;
    std::atomic<bool> dead{false};
    std::thread thread;  // not joinable for a manual timer
};

struct Registry {
    std::mutex lock;
    std::map<uint32_t, std::shared_ptr<Timer>> timers;
    uint32_t next_id = 1;
    int manual_users = 0;
    int manual_started = 0;
};

// Built before the program's music objects and released after them, so that their destruction may
// still kill a timer.
__attribute__((init_priority(1001))) Registry TimerRegistry;

// The timer whose firing runs on this thread, if any.
thread_local const Timer* FiringTimer = nullptr;

// The steady clock that the sleep waits on, so that a deadline is the instant now_ns() counts
// towards on every system (CLOCK_MONOTONIC on Linux; elsewhere its epoch may be another).
int64_t now_ns() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// False when the timer was killed meanwhile.
bool sleep_until(Timer& timer, int64_t deadline_ns) {
    return timer.wait.sleep_until(
               std::chrono::steady_clock::time_point{std::chrono::nanoseconds(deadline_ns)}) &&
           !timer.dead.load();
}

void run_timer(std::shared_ptr<Timer> timer) {
    pthread_setname_np(pthread_self(), "music timer");
    int64_t deadline = now_ns();
    uint32_t periods = 1;
    for (;;) {
        deadline += periods * timer->period_ns;
        if (!sleep_until(*timer, deadline)) return;
        // Periods overslept are passed on with the ones asked for, so that the firing catches up.
        const int64_t behind = (now_ns() - deadline) / timer->period_ns;
        if (behind > kMaxPeriodsBehind) {
            deadline = now_ns();
        } else {
            periods += static_cast<uint32_t>(behind);
            deadline += behind * timer->period_ns;
        }
        FiringTimer = timer.get();
        periods = std::max<uint32_t>(timer->proc(timer->id, periods, timer->user), 1);
        FiringTimer = nullptr;
        if (timer->dead.load()) return;
    }
}

}  // namespace

uint32_t timer_start(uint32_t period_ms, TimerProc proc, void* user) {
    auto timer = std::make_shared<Timer>();
    timer->period_ns = static_cast<int64_t>(period_ms > 0 ? period_ms : TIMER_PERIOD_MIN_MS) * kNanosPerMs;
    timer->proc = proc;
    timer->user = user;
    std::lock_guard lock(TimerRegistry.lock);
    timer->id = TimerRegistry.next_id++;
    if (TimerRegistry.manual_users > 0) {
        ++TimerRegistry.manual_started;
    } else {
        try {
            timer->thread = std::thread(run_timer, timer);
        } catch (const std::system_error&) {
            return 0;
        }
    }
    TimerRegistry.timers.emplace(timer->id, timer);
    return timer->id;
}

void timer_kill(uint32_t timer_id) {
    std::shared_ptr<Timer> timer;
    {
        std::lock_guard lock(TimerRegistry.lock);
        const auto found = TimerRegistry.timers.find(timer_id);
        if (found == TimerRegistry.timers.end()) return;
        timer = std::move(found->second);
        TimerRegistry.timers.erase(found);
    }
    timer->dead.store(true);
    timer->wait.wake();
    if (!timer->thread.joinable()) return;
    // From within its own firing the thread ends by itself once the firing returns.
    if (FiringTimer == timer.get())
        timer->thread.detach();
    else
        timer->thread.join();
}

ManualTimers::ManualTimers() {
    std::lock_guard lock(TimerRegistry.lock);
    ++TimerRegistry.manual_users;
    m_started_before = TimerRegistry.manual_started;
}

ManualTimers::~ManualTimers() {
    std::lock_guard lock(TimerRegistry.lock);
    --TimerRegistry.manual_users;
}

bool ManualTimers::is_live(uint32_t timer_id) const {
    std::lock_guard lock(TimerRegistry.lock);
    return TimerRegistry.timers.contains(timer_id);
}

int ManualTimers::live_count() const {
    std::lock_guard lock(TimerRegistry.lock);
    int live = 0;
    for (const auto& [id, timer] : TimerRegistry.timers) live += timer->thread.joinable() ? 0 : 1;
    return live;
}

int ManualTimers::started_count() const {
    std::lock_guard lock(TimerRegistry.lock);
    return TimerRegistry.manual_started - m_started_before;
}

}  // namespace platform
