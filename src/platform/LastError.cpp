// The last system error is the thread's errno; its text is the C library's.
#include "platform/LastError.h"

#include <cerrno>
#include <cstring>

namespace platform {

int last_error() { return errno; }

void set_last_error(int value) { errno = value; }

std::string error_text(int value) {
    char buffer[256];
    const char* text = strerror_r(value, buffer, sizeof buffer);
    return text != nullptr ? std::string(text) : std::string();
}

}  // namespace platform
