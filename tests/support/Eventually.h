// Waiting on a condition instead of sleeping a fixed time: it holds soon on a quiet machine and
// later on a loaded one.
#pragma once

#include <chrono>
#include <thread>

// Polls `condition` until it holds (true) or 10 s have passed (false).
template <typename Condition>
bool Eventually(Condition condition) {
    using namespace std::chrono_literals;
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(100us);
    }
    return true;
}
