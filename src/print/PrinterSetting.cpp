#include "print/PrinterSetting.h"

#include <cstdio>

#include "platform/Files.h"

int32_t PrinterSetting = 0;

namespace {

constexpr const char* SettingFile = "printer.dta";

// The file as it is, or a new one holding the value 0. Only a missing file is made: one that
// exists but cannot be opened for writing, or is no regular file, is left as it is.
platform::BookFile OpenSettingFile() {
    platform::BookFile file = platform::open_book_file(SettingFile, platform::FileAccess::ReadWrite);
    if (file.is_open()) return file;
    file = platform::open_book_file(SettingFile, platform::FileAccess::CreateNew);
    const unsigned char zero[4] = {};
    if (file.is_open() && !file.write(zero, sizeof zero)) file.close();
    return file;
}

}  // namespace

void ReadPrinterSetting() {
    PrinterSetting = 0;
    platform::BookFile file = OpenSettingFile();
    std::FILE* stream = file.stream();
    if (stream == nullptr) return;
    std::rewind(stream);
    unsigned char bytes[4] = {};
    if (std::fread(bytes, 1, sizeof bytes, stream) != sizeof bytes) return;
    PrinterSetting = static_cast<int32_t>(uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 |
                                          uint32_t(bytes[2]) << 16 | uint32_t(bytes[3]) << 24);
}
