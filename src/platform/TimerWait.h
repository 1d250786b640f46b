// How a thread of the periodic timer sleeps: until an instant of the steady clock, or until it is
// woken for good. Each system has its own form (TimerWait.cpp, win32/TimerWait.cpp).
#pragma once

#include <chrono>
#include <memory>

namespace platform {

class TimerWait {
  public:
    TimerWait();
    ~TimerWait();
    TimerWait(const TimerWait&) = delete;
    TimerWait& operator=(const TimerWait&) = delete;

    // Returns at the deadline, or at once when woken: false then, and from every later sleep.
    bool sleep_until(std::chrono::steady_clock::time_point deadline);
    // From any thread.
    void wake();

  private:
    struct State;
    std::unique_ptr<State> m_state;
};

}  // namespace platform
