// The timer's sleep as a condition variable's timed wait on the steady clock (CLOCK_MONOTONIC).
#include "platform/TimerWait.h"

#include <condition_variable>
#include <mutex>

namespace platform {

struct TimerWait::State {
    // Guards the flag, so that a wake cannot slip in between its test and the wait.
    std::mutex lock;
    std::condition_variable woken_up;
    bool woken = false;
};

TimerWait::TimerWait() : m_state(std::make_unique<State>()) {}

TimerWait::~TimerWait() = default;

bool TimerWait::sleep_until(std::chrono::steady_clock::time_point deadline) {
    std::unique_lock lock(m_state->lock);
    m_state->woken_up.wait_until(lock, deadline, [&] { return m_state->woken; });
    return !m_state->woken;
}

void TimerWait::wake() {
    {
        std::lock_guard lock(m_state->lock);
        m_state->woken = true;
    }
    m_state->woken_up.notify_all();
}

}  // namespace platform
