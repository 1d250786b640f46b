// The program's string table of user messages, loaded by number into two text buffers.
#pragma once

enum : int {
    IDS_STARTUP_CAPTION = 1,
    IDS_TIMER_FAILED = 2,
    IDS_COLORING_BOOK = 5,
    IDS_NOT_A_PAGE = 7,
    IDS_FILE_MISSING = 8,
    IDS_ALL_PAGES_MISSING = 9,
    IDS_PAGES_NOT_SAVED = 12,
};

// Loads text `id` into buffer 0 or 1 (512 bytes each; a longer text is cut to 510 characters)
// and returns the buffer. The text stays valid until the next load into the same buffer.
const char* GetResString(int id, int buffer);
