/*
 * Builds the request line and matches received bytes against it, resuming at matched_ on each
 * call.
 */
#include "platform/InstanceRequest.h"

namespace platform {

std::string instance_request(std::string_view name) {
    std::string request = "forward ";
    request += name;
    // Without this end mark, a parser expecting "ab" would accept a request for "abc".
    request += '\n';
    return request;
}

InstanceRequestParser::State InstanceRequestParser::feed(std::span<const uint8_t> bytes) {
    for (uint8_t byte : bytes) {
        if (state_ != State::Incomplete) break;
        if (byte != static_cast<uint8_t>(expected_[matched_])) {
            state_ = State::Invalid;
        } else if (++matched_ == expected_.size()) {
            state_ = State::Forward;
        }
    }
    return state_;
}

}  // namespace platform
