// The ring of pages: turning saves the page left, passes over positions whose page does not load
// and shows the new page; the first load after the intro searches the same way.
#include <gtest/gtest.h>

#include <fstream>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "PageFixtures.h"
#include "common/Log.h"
#include "pages/PageColors.h"
#include "pages/PageCounter.h"
#include "platform/Window.h"

namespace {

// Each position's page is filled with its own colour, so the page on screen tells its position.
uint8_t PositionColour(int position) { return static_cast<uint8_t>(10 + position); }
// The point and colour of a fill made before turning. 200 lies outside the position colours 10 to
// 15, so it cannot be mistaken for a page's own fill.
constexpr platform::Point kColored{10, 10};
constexpr uint8_t kColoring = 200;

class PageRingTest : public BookFolderTest {
  protected:
    // The base goes first because it enters the fresh folder, where Log() then looks for log.txt.
    // The page counter is global and would otherwise keep the position of the test before.
    void SetUp() override {
        BookFolderTest::SetUp();
        PageCounter::m_CurrentPage = 0;
        LogEnabled = 1;
    }
    void TearDown() override {
        // Logging stops before the base class deletes the folder.
        LogEnabled = 0;
        BookFolderTest::TearDown();
    }
    // Writes the page and its top image together, so a position left out has neither file.
    void WritePages(const std::set<int>& positions) {
        for (int p : positions) {
            const uint8_t colour = PositionColour(p);
            WriteFileBytes(PageFileNames[p], MakeColoredPage(844, 540, [=](int, int) { return colour; }));
            WriteFileBytes(TopFileNames[p], MakeTrueColorImage(844, 48, 24));
        }
    }
    // Gives an empty string when there is no log file.
    std::string Log() const {
        std::ifstream in("log.txt");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

// `from` must be among `present`, since the test loads that page before it turns.
struct TurnCase {
    const char* name;
    std::set<int> present;
    int from;
    PageDirection direction;
    int to;
};
void PrintTo(const TurnCase& c, std::ostream* os) { *os << c.name; }

class TurnPageTest : public PageRingTest, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(TurnPageTest, SavesThePageLeftAndShowsTheNextPageThatLoads) {
    const TurnCase& c = GetParam();
    WritePages(c.present);
    PageCounter::m_CurrentPage = c.from;
    LoadPages& pages = GetLoadPages();
    ASSERT_EQ(pages.LoadCOL(PageFileNames[c.from], TopFileNames[c.from]), 1);
    // Changed in memory only; finding it in the file later proves that turning saved the page.
    pages.PixelAt(kColored.x, kColored.y) = kColoring;

    EXPECT_TRUE(TurnPage(TestWindow(), c.direction));

    EXPECT_EQ(PageCounter::m_CurrentPage, c.to);
    EXPECT_EQ(pages.PixelAt(0, 0), PositionColour(c.to));
    const FileBytes left = ReadFileBytes(PageFileNames[c.from]);
    ASSERT_EQ(left.size(), 456838u);
    // Rows are stored bottom up, so y = 10 is row 529 of the file and the byte is at 1078 + 529 *
    // 844 + 10 = 447564.
    EXPECT_EQ(left[1078 + (539 - kColored.y) * 844 + kColored.x], kColoring);
    // Passing over missing pages must not show the user a message.
    EXPECT_TRUE(boxes_.empty());

    const platform::Surface& screen = platform::screen_surface();
    // The two points are opposite corners of the page on screen: 90 + 843 = 933 and 138 + 539 =
    // 677.
    EXPECT_EQ(screen.pixel(90, 138), PageColors[PositionColour(c.to)]);
    EXPECT_EQ(screen.pixel(933, 677), PageColors[PositionColour(c.to)]);
    // Every position passed over is in the log with its failed open.
    const std::string log = Log();
    // Walks the ring as the turn should have, adding 5 modulo 6 to step back by one. From 4
    // forwards to 0 it checks position 5 and stops; from 4 to 5 it checks nothing.
    for (int p = c.from;;) {
        p = (p + (c.direction == PageDirection::Forwards ? 1 : 5)) % 6;
        if (p == c.to) break;
        const size_t tried = log.find(std::string("LoadCOL ") + PageFileNames[p] + "\n");
        ASSERT_NE(tried, std::string::npos) << p;
        // Searching from `tried` on keeps an error logged before this attempt from counting for
        // it.
        EXPECT_NE(log.find("LoadPages::LoadCOL : error _lopen hFile -1", tried), std::string::npos) << p;
    }
}

// The first two cases cross the end of the ring, 4 to 5 to 0 and back again; the third stops on
// the last position, and the fourth passes over 2 without wrapping.
INSTANTIATE_TEST_SUITE_P(
    Turns, TurnPageTest,
    ::testing::Values(TurnCase{"ForwardsFromPage49PastMissingPage0", {0, 4}, 4, PageDirection::Forwards, 0},
                      TurnCase{"BackwardsFromPage7PastMissingPage0", {0, 4}, 0, PageDirection::Backwards, 4},
                      TurnCase{"ForwardsToPosition5", {0, 4, 5}, 4, PageDirection::Forwards, 5},
                      TurnCase{"FromPage9PastMissingPage11ToPage15", {1, 3}, 1, PageDirection::Forwards, 3}),
    [](const auto& info) { return std::string(info.param.name); });

// One step from every position in both directions, with every page there: each wrap and each
// ordinary step lands on its neighbour and shows that neighbour's page and title.
struct RingStep {
    int from;
    PageDirection direction;
};
void PrintTo(const RingStep& c, std::ostream* os) {
    *os << c.from << (c.direction == PageDirection::Forwards ? " forwards" : " backwards");
}

class RingStepTest : public PageRingTest, public ::testing::WithParamInterface<RingStep> {};

// Stepping back adds kPagePositions - 1, because % keeps a negative sign in C++: with six
// positions, 0 backwards gives 5 % 6 = 5, where -1 % 6 would give -1.
int Neighbour(const RingStep& c) {
    return (c.from + (c.direction == PageDirection::Forwards ? 1 : kPagePositions - 1)) % kPagePositions;
}

// Tests the counter alone: no page files exist here, so the step must not depend on them.
TEST_P(RingStepTest, TheCounterStepsToTheNeighbouringPosition) {
    const RingStep& c = GetParam();
    PageCounter::m_CurrentPage = c.from;
    PageCounter& counter = GetPageCounter();
    // The prefix operators return the new position; the checks below compare both that result and
    // the stored number.
    const int stepped = c.direction == PageDirection::Forwards ? ++counter : --counter;
    EXPECT_EQ(stepped, Neighbour(c));
    EXPECT_EQ(counter.GetPageNumber(), Neighbour(c));
}

TEST_P(RingStepTest, TurnsToTheNeighbouringPosition) {
    const RingStep& c = GetParam();
    // With all six pages there nothing is passed over, so the turn must end exactly one step away.
    WritePages({0, 1, 2, 3, 4, 5});
    PageCounter::m_CurrentPage = c.from;
    // The model is shared by the whole program, so it must hold the page of `from` before turning
    // saves it under that name.
    ASSERT_EQ(GetLoadPages().LoadCOL(PageFileNames[c.from], TopFileNames[c.from]), 1);
    const int to = Neighbour(c);

    EXPECT_TRUE(TurnPage(TestWindow(), c.direction));

    EXPECT_EQ(PageCounter::m_CurrentPage, to);
    EXPECT_EQ(GetLoadPages().PixelAt(0, 0), PositionColour(to));
}

// Six positions in two directions make twelve cases.
std::vector<RingStep> EveryRingStep() {
    std::vector<RingStep> steps;
    for (int from = 0; from < kPagePositions; ++from) {
        for (PageDirection direction : {PageDirection::Forwards, PageDirection::Backwards})
            steps.push_back({from, direction});
    }
    return steps;
}

INSTANTIATE_TEST_SUITE_P(
    EveryPosition, RingStepTest, ::testing::ValuesIn(EveryRingStep()), [](const auto& info) {
        // Test names must be unique and made of letters and digits, as in BackwardsFrom0.
        return std::string(info.param.direction == PageDirection::Forwards ? "Forwards" : "Backwards") +
               "From" + std::to_string(info.param.from);
    });

TEST_F(PageRingTest, FirstPageLoadTakesTheFirstPositionThatLoadsWithoutSaving) {
    WritePages({2});
    // Position 0 has no file and position 1 has one of the wrong type, so the search meets both
    // kinds of failure before it reaches 2.
    WriteFileBytes(PageFileNames[1], {'B', 'M', 0, 0});
    const FileBytes before = ReadFileBytes(PageFileNames[2]);
    EXPECT_EQ(LoadFirstPage(), 1);
    EXPECT_EQ(PageCounter::m_CurrentPage, 2);
    EXPECT_EQ(GetLoadPages().PixelAt(0, 0), PositionColour(2));
    // No page was on screen before the first load, so the search must neither create a file for
    // position 0 nor rewrite the page it finds.
    EXPECT_FALSE(FileExists(PageFileNames[0]));
    EXPECT_EQ(ReadFileBytes(PageFileNames[2]), before);
    // The type is read with its low byte first: 'B' 42 and 'M' 4d give 4d42, while the book's 'T'
    // and '1' give 3154.
    EXPECT_NE(Log().find("Wrong file type m_bmfhead.bfType 4d42 BFTYPE 3154"), std::string::npos);
}

// The folder holds no pages, so a search without an end condition would circle the ring for ever.
TEST_F(PageRingTest, FirstPageLoadGivesUpAfterTryingEachPositionOnce) {
    EXPECT_EQ(LoadFirstPage(), 0);
    const std::string log = Log();
    for (const char* name : PageFileNames) {
        const std::string line = std::string("LoadCOL ") + name + "\n";
        const size_t first = log.find(line);
        EXPECT_NE(first, std::string::npos) << name;
        // A second search starting just past the first match shows that the position was not tried
        // again.
        EXPECT_EQ(log.find(line, first + 1), std::string::npos) << name;
    }
}

}  // namespace
