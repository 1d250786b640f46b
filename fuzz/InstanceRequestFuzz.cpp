// Feeds arbitrary bytes, cut into pieces as a connection may deliver them, to the parser of the
// single-instance slot. Only the exact request brings the window forward, however the bytes are
// cut; anything else is refused as soon as it cannot become the request; and nothing that follows
// changes a decision once made.
#include <algorithm>
#include <cstdint>
#include <span>
#include <string>

#include "FuzzSupport.h"
#include "platform/InstanceRequest.h"

namespace {

constexpr const char* kName = "TALLYHUE01S-5f3c2a9e-7b41-4d8e-9c2a-1e6f0b7d3a58";

using State = platform::InstanceRequestParser::State;

// What the parser must say after `bytes`.
State Expected(std::span<const uint8_t> bytes, const std::string& request) {
    const size_t common = std::min(bytes.size(), request.size());
    if (!std::equal(bytes.begin(), bytes.begin() + common, request.begin())) return State::Invalid;
    return bytes.size() >= request.size() ? State::Forward : State::Incomplete;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    // The first byte chooses where the pieces are cut; half of the inputs start with the request,
    // so that the fuzzer reaches the paths behind a whole one.
    const uint8_t cuts = data[0];
    std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    const std::string request = platform::instance_request(kName);
    if (cuts & 1) bytes.insert(0, request.substr(0, std::min<size_t>(request.size(), cuts >> 1)));
    const auto* all = reinterpret_cast<const uint8_t*>(bytes.data());

    platform::InstanceRequestParser parser(kName);
    size_t fed = 0;
    size_t piece = (cuts >> 1) % 7 + 1;
    while (fed < bytes.size()) {
        const size_t count = std::min(piece, bytes.size() - fed);
        const State before = parser.state();
        const State now = parser.feed({all + fed, count});
        fed += count;
        Require(now == parser.state());
        Require(before == State::Incomplete || now == before);
        Require(now == Expected({all, fed}, request));
        piece = piece * 3 % 11 + 1;
    }
    Require(parser.state() == Expected({all, bytes.size()}, request));
    return 0;
}
