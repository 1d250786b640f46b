// The timer's sleep on Windows: a waitable timer, of high resolution where the system has them
// (Windows 10 1803 on), set for what is left to each deadline, and an event that wakes it for good.
// While a timer lives the system's timer interrupt runs at 1 ms, so that its firings keep time.
#include "platform/TimerWait.h"

#include "platform/win32/Backend.h"

#ifndef CREATE_WAITABLE_TIMER_HIGH_RESOLUTION
#define CREATE_WAITABLE_TIMER_HIGH_RESOLUTION 0x00000002
#endif

namespace platform {

namespace {

// A waitable timer of the finest kind the system offers; null when none could be made.
HANDLE make_waitable_timer() {
    for (DWORD flags : {DWORD(CREATE_WAITABLE_TIMER_HIGH_RESOLUTION), DWORD(0)}) {
        if (HANDLE timer = CreateWaitableTimerExW(nullptr, nullptr, flags, TIMER_ALL_ACCESS)) return timer;
    }
    return nullptr;
}

}  // namespace

struct TimerWait::State {
    HANDLE timer = make_waitable_timer();
    HANDLE woken = CreateEventW(nullptr, TRUE, FALSE, nullptr);  // stays set once set
};

TimerWait::TimerWait() : m_state(std::make_unique<State>()) { timeBeginPeriod(1); }

TimerWait::~TimerWait() {
    timeEndPeriod(1);
    if (m_state->timer != nullptr) CloseHandle(m_state->timer);
    if (m_state->woken != nullptr) CloseHandle(m_state->woken);
}

bool TimerWait::sleep_until(std::chrono::steady_clock::time_point deadline) {
    using namespace std::chrono;
    for (;;) {
        const auto left = deadline - steady_clock::now();
        if (left <= steady_clock::duration::zero()) break;
        DWORD waited;
        if (m_state->timer != nullptr) {
            // A negative due time is relative, in units of 100 ns, rounded up so as never to wake early.
            LARGE_INTEGER due;
            due.QuadPart = -((duration_cast<nanoseconds>(left).count() + 99) / 100);
            SetWaitableTimer(m_state->timer, &due, 0, nullptr, nullptr, FALSE);
            const HANDLE both[] = {m_state->woken, m_state->timer};
            waited = WaitForMultipleObjects(2, both, FALSE, INFINITE);
        } else {
            const auto ms = duration_cast<milliseconds>(left + milliseconds(1) - nanoseconds(1)).count();
            waited = WaitForSingleObject(m_state->woken, DWORD(ms));
        }
        if (waited == WAIT_OBJECT_0) return false;
    }
    return WaitForSingleObject(m_state->woken, 0) != WAIT_OBJECT_0;
}

void TimerWait::wake() { SetEvent(m_state->woken); }

}  // namespace platform
