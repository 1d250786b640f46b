// The diagnostic log (log.txt in the current directory, append only) and the error reports.
// Off unless the environment variable TALLYHUE_LOG is 1: the delivered program writes no file.
#pragma once

namespace platform {
class Window;
}

extern int LogEnabled;

// Appends "stamp:  message\n"; the stamp is the millisecond clock as a signed 32-bit value in
// tenths of a second. Returns 1 when written or logging is off, 0 when the file cannot be opened.
int WriteLog(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Writes the system's text for the current last error, if there is one.
void LogLastError();
void ClearLastError();
// The assertion report box; returns when the user has answered it (either answer goes on).
void ShowAssertionFailure(const char* expression, const char* unit, unsigned line);
// Reads TALLYHUE_LOG once at start-up.
void InitLogSwitch();
