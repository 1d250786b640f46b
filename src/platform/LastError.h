// The last system error of the calling thread, and its text.
#pragma once

#include <string>

namespace platform {

int last_error();
void set_last_error(int value);
// The system's text for the value; empty when it has none.
std::string error_text(int value);

}  // namespace platform
