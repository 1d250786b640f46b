// The periodic music timer: a thread of ours per timer that wakes on absolute deadlines, so that
// firings keep to the period however long each one takes.
//
// - A firing learns how many whole periods have passed since the one before (1 after the start)
//   and says how many periods may pass before the next: the thread sleeps through periods in which
//   there is nothing to do, and its periods still fall on the same deadlines.
// - timer_kill wakes a sleeping timer and returns only when no firing of that timer runs or can
//   start any more; called from within a firing of the same timer it only marks the timer dead and
//   does not wait on itself.
// - A firing may start another timer.
#pragma once

#include <cstdint>

namespace platform {

// The finest period offered, in milliseconds.
constexpr uint32_t TIMER_PERIOD_MIN_MS = 1;

// Returns the periods to the next firing; 0 counts as 1.
using TimerProc = uint32_t (*)(uint32_t timer_id, uint32_t periods_passed, void* user);

// Returns the new timer's id (never 0, never reused), or 0 when no thread could be started.
uint32_t timer_start(uint32_t period_ms, TimerProc proc, void* user);
// Harmless for an id that is dead already.
void timer_kill(uint32_t timer_id);

// While one exists, timers are only bookkeeping: no thread is started and nothing fires, so that a
// test can fire the callbacks itself.
class ManualTimers {
  public:
    ManualTimers();
    ~ManualTimers();
    ManualTimers(const ManualTimers&) = delete;
    ManualTimers& operator=(const ManualTimers&) = delete;

    bool is_live(uint32_t timer_id) const;
    int live_count() const;
    // Timers started since this object was made.
    int started_count() const;

  private:
    int m_started_before;
};

}  // namespace platform
