#include "print/PrinterSetting.h"

#include <cstdio>
#include <memory>

int32_t PrinterSetting = 0;

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

constexpr const char* SettingFile = "printer.dta";

}  // namespace

void ReadPrinterSetting() {
    PrinterSetting = 0;
    unsigned char bytes[4] = {};
    File file(std::fopen(SettingFile, "r+b"));
    if (!file) {
        // Exclusive creation: a file that exists but cannot be opened for writing is left as it is.
        file.reset(std::fopen(SettingFile, "w+xb"));
        if (!file) return;
        std::fwrite(bytes, 1, sizeof bytes, file.get());
        std::fflush(file.get());
    }
    std::rewind(file.get());
    if (std::fread(bytes, 1, sizeof bytes, file.get()) != sizeof bytes) return;
    PrinterSetting = static_cast<int32_t>(uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 |
                                          uint32_t(bytes[3]) << 24);
}
