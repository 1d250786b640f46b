/*
 * Appends diagnostic lines to a log file and shows assertion failures in a box. InitLogSwitch sets
 * the switch that WriteLog tests, so lines written before it runs are dropped. LogLastError
 * reports through WriteLog, while the assertion box appears whether or not logging is on.
 */
#include "common/Log.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/Clock.h"
#include "platform/Files.h"
#include "platform/LastError.h"
#include "platform/MessageBox.h"

int LogEnabled = 0;

void InitLogSwitch() {
    const char* value = std::getenv("TALLYHUE_LOG");
    LogEnabled = (value != nullptr && std::strcmp(value, "1") == 0) ? 1 : 0;
}

int WriteLog(const char* format, ...) {
    char prefix[24];
    // The cast applies before the division: 12345 ms gives the stamp 123, and a clock past 2^31 -
    // 1 ms gives a negative one.
    std::snprintf(prefix, sizeof prefix, "%d:  ", static_cast<int32_t>(platform::tick_count()) / 100);
    if (!LogEnabled) return 1;

    // Writing the line must not change the last error that a caller is about to log.
    const int lastError = platform::last_error();
    platform::BookFile log = platform::open_book_file("log.txt", platform::FileAccess::AppendOrCreate);
    std::FILE* file = log.stream();
    if (file == nullptr) {
        platform::set_last_error(lastError);
        return 0;
    }
    std::fputs(prefix, file);
    va_list args;
    va_start(args, format);
    std::vfprintf(file, format, args);
    va_end(args);
    std::fputc('\n', file);
    log.close();
    // Restored after the close, since opening, writing and closing can each change it.
    platform::set_last_error(lastError);
    return 1;
}

// Does not clear the error it reports; ClearLastError does that, so that an old error is not
// reported again later.
void LogLastError() {
    int value = platform::last_error();
    if (value == 0) return;
    std::string text = platform::error_text(value);
    if (text.empty()) {
        WriteLog("Unknown error");
    } else {
        WriteLog("LogLastError: %i: %s", value, text.c_str());
    }
}

void ClearLastError() { platform::set_last_error(0); }

void ShowAssertionFailure(const char* expression, const char* unit, unsigned line) {
    std::string text =
        "at line " + std::to_string(line) + " in file " + unit + ": \"" + expression + "\": OK to continue.";
    platform::message_beep();
    platform::message_box(nullptr, text, "ASSERTION FAILURE",
                          platform::MB_TASKMODAL | platform::MB_ICONERROR | platform::MB_OKCANCEL);
}
