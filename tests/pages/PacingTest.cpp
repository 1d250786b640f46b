// The fill's and the clear's rhythm at the coarse tick of 15.625 ms, on a clock that moves only
// while the work waits for it, as on a machine that fills faster than the clock ticks: how many
// redraws there are, when each comes, and when the continuing sound starts.
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "PageFixtures.h"

namespace {

constexpr uint8_t kChosen = 17;
constexpr double kTickMs = 1000.0 / 64;

struct Pace {
    std::vector<unsigned> redraws;  // elapsed ms of each redraw before the last
    int loopingSound = 0;
    size_t loopBeforeRedraw = 0;  // index into redraws of the first one after the loop began
    bool stopped = false;
};

Pace PaceOf(const std::vector<PageActivity>& activity) {
    Pace pace;
    for (const PageActivity& a : activity) {
        if (a.kind == PageActivity::Redraw) pace.redraws.push_back(a.elapsed);
        if (a.kind == PageActivity::SoundLooping) {
            pace.loopingSound = a.sound;
            pace.loopBeforeRedraw = pace.redraws.size();
        }
        if (a.kind == PageActivity::SoundsStopped) pace.stopped = true;
    }
    pace.redraws.pop_back();  // the last one comes at once and says no time
    return pace;
}

// The continuing sound starts at the 29th redraw: 28 ticks are 437.5 ms, 29 are 453.1 ms.
constexpr size_t kFirstRedrawPast450Ms = 28;

// Each redraw waits for the tick after the one before: the n-th comes n ticks after the start.
// `continuingSound` 0: none plays.
void ExpectOneRedrawATick(const std::vector<PageActivity>& activity, int redrawsOnTheWay,
                          int continuingSound) {
    const Pace pace = PaceOf(activity);
    ASSERT_EQ(pace.redraws.size(), size_t(redrawsOnTheWay));
    for (size_t i = 0; i < pace.redraws.size(); ++i) {
        const double due = double(i + 1) * kTickMs;
        EXPECT_GE(pace.redraws[i] + 1.0, due) << "redraw " << i;
        EXPECT_LE(pace.redraws[i], due + 1.0) << "redraw " << i;
    }
    EXPECT_EQ(pace.loopingSound, continuingSound);
    EXPECT_EQ(pace.stopped, continuingSound != 0);
    if (continuingSound != 0) {
        EXPECT_EQ(pace.loopBeforeRedraw, kFirstRedrawPast450Ms);
    }
}

// A page of one area, filled from its centre or cleared.
struct PaceCase {
    const char* name;
    int width;
    int height;
    int redrawsOnTheWay;
    bool continuing;
};
void PrintTo(const PaceCase& c, std::ostream* os) { *os << c.name; }

class FillPaceTest : public BookFolderTest, public ::testing::WithParamInterface<PaceCase> {};

TEST_P(FillPaceTest, RedrawsOnceATickAndLoopsSound35From450Ms) {
    const PaceCase& c = GetParam();
    LoadPages pages;
    SetPage(pages, c.width, c.height, std::vector<uint8_t>(static_cast<size_t>(c.width) * c.height, 225));
    pages.FillArea(TestWindow(), c.width / 2, c.height / 2, kChosen);
    ExpectOneRedrawATick(activity_, c.redrawsOnTheWay, c.continuing ? 35 : 0);
}

// A whole page of 844 x 540 has 455,760 points: 182 redraws on the way, some 2.8 s.
INSTANTIATE_TEST_SUITE_P(Areas, FillPaceTest,
                         ::testing::Values(PaceCase{"TinyFillsInOneFrame", 40, 60, 0, false},
                                           PaceCase{"MediumEndsBefore450Ms", 100, 300, 11, false},
                                           PaceCase{"LargeLoopsFromTheTickPast450Ms", 200, 400, 31, true},
                                           PaceCase{"WholePageOverSome2_8Seconds", 844, 540, 182, true}),
                         [](const auto& info) { return std::string(info.param.name); });

class ClearPaceTest : public BookFolderTest, public ::testing::WithParamInterface<PaceCase> {};

TEST_P(ClearPaceTest, WavesOnceATickAndLoopsSound36From450Ms) {
    const PaceCase& c = GetParam();
    LoadPages pages;
    SetPage(pages, c.width, c.height, std::vector<uint8_t>(static_cast<size_t>(c.width) * c.height, kChosen));
    pages.ClearPage(TestWindow());
    ExpectOneRedrawATick(activity_, c.redrawsOnTheWay, c.continuing ? 36 : 0);
}

// The book's page takes 116 batches, some 1.8 s; a small page is wiped before 450 ms.
INSTANTIATE_TEST_SUITE_P(Pages, ClearPaceTest,
                         ::testing::Values(PaceCase{"SmallPageEndsBefore450Ms", 40, 20, 5, false},
                                           PaceCase{"BookPageOverSome1_8Seconds", 844, 540, 116, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
