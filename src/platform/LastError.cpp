// The last system error is the thread's errno; its text is the C library's (in English, as the
// rest of the log).
#include "platform/LastError.h"

#include <cerrno>
#include <cstring>

namespace platform {

int last_error() { return errno; }

void set_last_error(int value) { errno = value; }

std::string error_text(int value) {
#ifdef _WIN32
    // The C runtime's text for a value it does not know is "Unknown error": none, as here.
    char buffer[256];
    const char* text =
        strerror_s(buffer, sizeof buffer, value) == 0 && std::strcmp(buffer, "Unknown error") != 0 ? buffer
                                                                                                   : nullptr;
#else
    // strerror_r makes up "Unknown error N" for a value without a text; this one says null instead.
    const char* text = strerrordesc_np(value);
#endif
    return text != nullptr ? std::string(text) : std::string();
}

}  // namespace platform
