// What a second copy of the program says to the first through the single-instance slot: one line,
// "forward " and the instance name, which asks the first copy to bring its window forward. The
// first copy reads it as it arrives, in pieces of any size, and never waits for the rest.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace platform {

// The request for `name`, as the second copy sends it.
std::string instance_request(std::string_view name);

class InstanceRequestParser {
  public:
    enum class State { Incomplete, Forward, Invalid };

    explicit InstanceRequestParser(std::string_view name) : expected_(instance_request(name)) {}

    // Takes the next bytes of the connection. Once the request is whole (Forward) or cannot become
    // one (Invalid), the state stays and further bytes are not looked at.
    State feed(std::span<const uint8_t> bytes);
    State state() const { return state_; }

  private:
    std::string expected_;
    size_t matched_ = 0;
    State state_ = State::Incomplete;
};

}  // namespace platform
