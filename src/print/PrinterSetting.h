// printer.dta: the 4-byte printer setting kept beside the book, read when the book is opened.
#pragma once

#include <cstdint>

// The value read from printer.dta; nothing else in the program reads it.
extern int32_t PrinterSetting;

// Sets PrinterSetting to 0, creates printer.dta with that value when it does not exist, and
// reads the file's 4 bytes (a little-endian integer). Nothing is reported.
void ReadPrinterSetting();
