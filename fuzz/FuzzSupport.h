// What the page fuzz targets share: a scratch file on a memory file system per input, and quiet
// message boxes, counted so that a target can say how many a loader showed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// A path of this process in a folder held in memory (tmpfs) where there is one.
std::string ScratchPath(const char* name);
// Replaces the file at `path` with the bytes; traps when that fails, since every later check
// would then test the wrong file.
void WriteScratch(const std::string& path, const uint8_t* data, size_t size);

// Without a window system a message box prints its text and returns at once. The loaders show
// one for each bad image, which would flood the fuzzer's output: the target's standard error is
// closed (libFuzzer keeps its own and the sanitizers' reports) and every box is counted instead.
void QuietMessageBoxes(int* argc, char*** argv);
int MessageBoxesShown();

// Ends the run as a finding when `condition` does not hold.
inline void Require(bool condition) {
    if (!condition) __builtin_trap();
}
