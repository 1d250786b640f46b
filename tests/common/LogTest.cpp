/*
 * Checks that WriteLog and LogLastError append the right lines to log.txt, and that GetResString
 * keeps each numbered buffer's text. The log tests run in a fixture that moves the whole process
 * into a scratch folder, call the logging functions, then read the file back through lines(). They
 * share three pieces of process-wide state: LogEnabled, the last-error value and the current
 * directory. Each log test therefore sets LogEnabled itself, and TearDown switches it off again.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "common/Log.h"
#include "common/Strings.h"
#include "platform/LastError.h"

namespace {

// Each test runs in a fresh folder of its own, since log.txt lands in the current directory.
class LogTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps two simultaneous runs apart, and the test name keeps the tests of
        // one run apart.
        dir_ = std::filesystem::temp_directory_path() /
               ("tallyhue-log-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an aborted run with the same process id may have left; an old log.txt would
        // add lines to the counts below.
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        old_ = std::filesystem::current_path();
        std::filesystem::current_path(dir_);
    }
    void TearDown() override {
        LogEnabled = 0;
        // The process steps out before the folder goes, since some systems refuse to remove a
        // current directory.
        std::filesystem::current_path(old_);
        std::filesystem::remove_all(dir_);
    }
    std::vector<std::string> lines() const {
        // With no log.txt the stream fails to open, the first getline fails too, and the result is
        // empty rather than an error.
        std::ifstream in(dir_ / "log.txt");
        std::vector<std::string> result;
        for (std::string line; std::getline(in, line);) result.push_back(line);
        return result;
    }
    std::filesystem::path dir_, old_;
};

TEST_F(LogTest, OffWritesNoFile) {
    LogEnabled = 0;
    // Logging that is switched off still counts as success, so the result is 1; only a line that
    // could not be written gives 0.
    EXPECT_EQ(WriteLog("LoadPages::LoadCOL : LoadCOL %s", "x"), 1);
    EXPECT_FALSE(std::filesystem::exists(dir_ / "log.txt"));
}

TEST_F(LogTest, LineIsStampColonTwoSpacesMessage) {
    LogEnabled = 1;
    EXPECT_EQ(WriteLog("PageCounter::operator++ : m_CurrentPage %i", 4), 1);
    EXPECT_EQ(WriteLog("second"), 1);
    auto got = lines();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_TRUE(
        std::regex_match(got[0], std::regex(R"(-?\d+:  PageCounter::operator\+\+ : m_CurrentPage 4)")))
        << got[0];
    EXPECT_TRUE(std::regex_match(got[1], std::regex(R"(-?\d+:  second)"))) << got[1];
}

TEST_F(LogTest, AppendsAcrossRuns) {
    LogEnabled = 1;
    WriteLog("first run");
    LogEnabled = 0;
    WriteLog("not written");
    LogEnabled = 1;
    WriteLog("second run");
    auto got = lines();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_NE(got[0].find("first run"), std::string::npos);
    EXPECT_NE(got[1].find("second run"), std::string::npos);
}

TEST_F(LogTest, UnwritableFolderLosesTheLine) {
    LogEnabled = 1;
    std::filesystem::create_directory(dir_ / "log.txt");  // a folder where the file should be
    EXPECT_EQ(WriteLog("lost"), 0);
}

TEST_F(LogTest, LastErrorZeroWritesNothingAndOtherValuesTheirText) {
    LogEnabled = 1;
    ClearLastError();
    LogLastError();
    // Either no file or an empty one satisfies this.
    EXPECT_TRUE(lines().empty());
    platform::set_last_error(ENOENT);
    LogLastError();
    auto got = lines();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_NE(got[0].find("LogLastError: 2: No such file or directory"), std::string::npos) << got[0];
}

TEST_F(LogTest, AnErrorWithoutATextIsAnUnknownErrorWithoutItsValue) {
    LogEnabled = 1;
    platform::set_last_error(123456);
    LogLastError();
    EXPECT_EQ(lines().size(), 1u);
    // at(0) throws on an empty log, which the framework reports as a failure, where an index would
    // be undefined behaviour.
    EXPECT_TRUE(std::regex_match(lines().at(0), std::regex(R"(-?\d+:  Unknown error)"))) << lines().at(0);
}

// A caller logs the error of its own failed call after a line of its own.
TEST_F(LogTest, WritingALineKeepsTheLastError) {
    LogEnabled = 1;
    platform::set_last_error(EACCES);
    WriteLog("LoadPages::LoadCOL : error _lopen hFile %i", -1);
    EXPECT_EQ(platform::last_error(), EACCES);
    LogEnabled = 0;
    WriteLog("not written");
    EXPECT_EQ(platform::last_error(), EACCES);
}

// The second argument picks the buffer. The returned pointer refers to that buffer, so the later
// call with 0 changes what text reads, while caption in buffer 1 stays as it was.
TEST(StringTable, BuffersHoldTheirTextsApart) {
    const char* caption = GetResString(IDS_COLORING_BOOK, 1);
    const char* text = GetResString(IDS_FILE_MISSING, 0);
    EXPECT_STREQ(caption, "Coloring Book");
    EXPECT_STREQ(text, "The file %s is missing.");
    GetResString(IDS_NOT_A_PAGE, 0);
    EXPECT_STREQ(text, "This is not a coloring book page.");
    EXPECT_STREQ(caption, "Coloring Book");
    EXPECT_STREQ(GetResString(IDS_STARTUP_CAPTION, 0), "Start Up");
    EXPECT_STREQ(GetResString(IDS_TIMER_FAILED, 0), "Could not start timer.");
    EXPECT_STREQ(GetResString(IDS_ALL_PAGES_MISSING, 0),
                 "All of the coloring book pages are missing or damaged. The program is unusable.");
}

}  // namespace
