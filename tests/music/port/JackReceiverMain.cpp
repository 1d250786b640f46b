// The test's JACK MIDI input as a program of its own, for a test of the real program: it writes
// "ready" to standard error once "receiver:in" is there, waits for COUNT events (or SECONDS), and
// prints one line per event: the earliest and the latest moment at which it can have been sent
// (CLOCK_MONOTONIC nanoseconds) and its bytes in hex. Exit 1 when fewer events came.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "JackMidiReceiver.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s COUNT SECONDS\n", argv[0]);
        return 2;
    }
    const size_t count = std::strtoul(argv[1], nullptr, 10);
    const auto limit = std::chrono::seconds(std::strtol(argv[2], nullptr, 10));
    jacktest::JackMidiReceiver receiver;
    if (!receiver.ready()) return 1;
    std::fprintf(stderr, "ready\n");
    const auto start = std::chrono::steady_clock::now();
    while (receiver.events().size() < count && std::chrono::steady_clock::now() - start < limit)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    const auto events = receiver.events();
    const auto served = receiver.served();
    auto ns = [](std::chrono::steady_clock::time_point t) {
        return static_cast<long long>(
            std::chrono::duration_cast<std::chrono::nanoseconds>(t.time_since_epoch()).count());
    };
    for (const auto& event : events) {
        std::printf("%lld %lld", ns(jacktest::JackMidiReceiver::sent_after(served, event)),
                    ns(jacktest::JackMidiReceiver::sent_before(served, event)));
        for (uint8_t byte : event.bytes) std::printf(" %02x", byte);
        std::printf("\n");
    }
    return events.size() >= count ? 0 : 1;
}
