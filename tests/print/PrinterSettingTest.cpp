/*
 * Checks how the printer setting is loaded from printer.dta in the test's own folder. Each case
 * prepares the file or leaves it out, calls ReadPrinterSetting, then compares both the global
 * value and the bytes left on disk.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "PrintTestFolder.h"
#include "print/PrinterSetting.h"

namespace {

class PrinterSettingTest : public print_test::FolderTest {
  protected:
    std::vector<unsigned char> FileBytes() const {
        std::ifstream in(dir_ / "printer.dta", std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    void WriteBytes(const std::vector<unsigned char>& bytes) const {
        std::ofstream out(dir_ / "printer.dta", std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
};

TEST_F(PrinterSettingTest, MissingFileIsCreatedWithFourZeroBytes) {
    // A non-zero start value shows that the read itself resets the setting to 0.
    PrinterSetting = 99;
    ReadPrinterSetting();
    EXPECT_EQ(PrinterSetting, 0);
    EXPECT_EQ(FileBytes(), (std::vector<unsigned char>{0, 0, 0, 0}));
    EXPECT_TRUE(LogMessages().empty());
}

TEST_F(PrinterSettingTest, PresentFileIsReadLittleEndianAndLeftAsItWas) {
    // Lowest byte first this is 0x80000107; the set top bit makes the value negative, so the sign
    // is covered too.
    const std::vector<unsigned char> bytes{0x07, 0x01, 0x00, 0x80};
    WriteBytes(bytes);
    ReadPrinterSetting();
    EXPECT_EQ(PrinterSetting, static_cast<int32_t>(0x80000107u));
    EXPECT_EQ(FileBytes(), bytes);
}

TEST_F(PrinterSettingTest, ShortFileLeavesTheValueZeroAndIsNotReplaced) {
    // Two bytes are too few for the four-byte value, and the 5 in them must not leak into the
    // setting.
    WriteBytes({0x05, 0x00});
    PrinterSetting = 3;
    ReadPrinterSetting();
    EXPECT_EQ(PrinterSetting, 0);
    EXPECT_EQ(FileBytes(), (std::vector<unsigned char>{0x05, 0x00}));
}

}  // namespace
