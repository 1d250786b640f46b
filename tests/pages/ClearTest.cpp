// The clear animation: the wave's batches, its sounds, and a page left with outlines and blank only.
#include <gtest/gtest.h>

#include <numeric>
#include <ostream>

#include "PageFixtures.h"

namespace {

// Clears a patterned page and checks the wave by the activities it reports and the pixels it
// leaves. The fixture puts an 844 x 540 page into pages_; ClearPage then runs, and activity_ holds
// its redraws and sounds in the order they came, from which Redraws and Steps pick what a test
// compares. The sound tests install an observer of their own to drive the test clock. The later
// tests follow the wiped picture: a clear keeps it, and a fill, another page position, other
// outlines or bringing it back makes it unavailable.
constexpr int kW = 844;
constexpr int kH = 540;

// The remainder runs from 0 to 224, so colours run from 1 to 225 and cannot be mistaken for
// outline 0. For example, (1, 84) gives 1 + 84 = 85.
uint8_t Original(int x, int y) {
    if (x % 61 == 0 || y % 43 == 0) return 0;
    return static_cast<uint8_t>(1 + (x * y) % 225);  // every colour, 85 and the blank 225 among them
}

class ClearTest : public BookFolderTest {
  protected:
    void SetUp() override {
        BookFolderTest::SetUp();
        std::vector<uint8_t> pixels;
        for (int y = 0; y < kH; ++y) {
            for (int x = 0; x < kW; ++x) pixels.push_back(Original(x, y));
        }
        SetPage(pages_, kW, kH, pixels);
    }
    // Sounds stand among the redraws in activity_, so an index counts batches only once they are
    // filtered out.
    std::vector<PageActivity> Redraws() const {
        std::vector<PageActivity> redraws;
        for (const PageActivity& a : activity_) {
            if (a.kind == PageActivity::Redraw) redraws.push_back(a);
        }
        return redraws;
    }
    LoadPages pages_;
};

TEST_F(ClearTest, WaveRunsIn116BatchesFromTheCentreAndEndsAtTheTopLeftCorner) {
    pages_.ClearPage(TestWindow());
    const std::vector<PageActivity> redraws = Redraws();
    ASSERT_EQ(redraws.size(), 117u);  // 116 batches and the final redraw
    std::vector<int> points;
    for (size_t i = 0; i < 116; ++i) points.push_back(redraws[i].points);

    // From the second batch on, each is 144 points larger than the one before while the front
    // grows freely; towards the end the page edges cut it off and it shrinks by 144 (552, 408,
    // 264, 120).
    EXPECT_EQ(std::vector<int>(points.begin(), points.begin() + 5),
              (std::vector<int>{74, 216, 360, 504, 648}));
    EXPECT_EQ(std::vector<int>(points.end() - 5, points.end()), (std::vector<int>{552, 408, 264, 120, 6}));
    // 844 x 540 is 455760, outline pixels included, so the wave passes through outlines instead of
    // stopping at them.
    EXPECT_EQ(std::accumulate(points.begin(), points.end(), 0), 455761);  // every pixel, the seed twice
    EXPECT_EQ(redraws[0].x + redraws[0].y, 698);
    const std::vector<std::pair<int, int>> ends = {{redraws[0].x, redraws[0].y},
                                                   {redraws[1].x, redraws[1].y},
                                                   {redraws[2].x, redraws[2].y},
                                                   {redraws[114].x, redraws[114].y},
                                                   {redraws[115].x, redraws[115].y}};
    // The centre is (422, 270), and the first three batches end 6, 12 and 18 rows below it. The
    // top left corner is farthest, 422 + 270 = 692 steps away, against 421 + 269 = 690 for (843,
    // 539). At 6 steps a batch, 115 batches reach 690 and the 116th takes the rest.
    EXPECT_EQ(ends,
              (std::vector<std::pair<int, int>>{{422, 276}, {422, 282}, {422, 288}, {843, 539}, {0, 0}}));
    EXPECT_EQ(redraws.back().points, 0);
}

TEST_F(ClearTest, LeavesOnlyOutlinesWhereTheyWereAndBlankEverywhereElse) {
    pages_.ClearPage(TestWindow());
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
            ASSERT_EQ(pages_.PixelAt(x, y), Original(x, y) == 0 ? 0 : 225) << x << ", " << y;
        }
    }
    // Every point was reached.
    const uint8_t* map = pages_.m_lpDibWork.get();
    // The picture alone cannot show this: an outline or an already blank pixel looks the same
    // whether the wave reached it or not.
    EXPECT_TRUE(std::all_of(map, map + kW * kH, [](uint8_t v) { return v == 225; }));
}

// How the clock runs during a clear: ms per reading, ms more per batch.
struct ClearClock {
    const char* name;
    uint32_t stepPerReading;
    uint32_t perRedraw;
    bool continuing;
};
void PrintTo(const ClearClock& c, std::ostream* os) { *os << c.name; }

class ClearSoundTest : public ClearTest, public ::testing::WithParamInterface<ClearClock> {};

TEST_P(ClearSoundTest, PlaysTheClearSoundAndLoopsTheContinuingOneOnlyPast450Ms) {
    const ClearClock& c = GetParam();
    SetTestClockStep(c.stepPerReading);
    SetPageActivityObserver([&](const PageActivity& a) {
        activity_.push_back(a);
        // The clock moves after the redraw is recorded, so perRedraw first shows in the activity
        // that follows.
        if (a.kind == PageActivity::Redraw) AdvanceTestClock(c.perRedraw);
    });
    pages_.ClearPage(TestWindow());

    ASSERT_FALSE(activity_.empty());
    EXPECT_EQ(activity_.front().kind, PageActivity::SoundOnce);
    EXPECT_EQ(activity_.front().sound, 37);
    auto loop = std::find_if(activity_.begin(), activity_.end(),
                             [](const PageActivity& a) { return a.kind == PageActivity::SoundLooping; });
    ASSERT_EQ(loop != activity_.end(), c.continuing);
    if (!c.continuing) {
        EXPECT_EQ(activity_.back().kind, PageActivity::Redraw);
        return;
    }
    EXPECT_EQ(loop->sound, 36);
    EXPECT_GT(loop->elapsed, 450u);
    // The activity just before the loop is still within the limit, so the sound starts at the
    // first step past it. loop - 1 exists because the first entry is SoundOnce.
    EXPECT_LE((loop - 1)->elapsed, 450u);
    EXPECT_EQ(std::count_if(activity_.begin(), activity_.end(),
                            [](const PageActivity& a) { return a.kind == PageActivity::SoundLooping; }),
              1);
    EXPECT_EQ(activity_.back().kind, PageActivity::SoundsStopped);
}

// The second clock gains time by being read and in no other way, so it passes 450 ms because the
// clear keeps reading it while it waits.
INSTANTIATE_TEST_SUITE_P(Clocks, ClearSoundTest,
                         ::testing::Values(ClearClock{"ClockTicking16Ms", 1, 15, true},
                                           ClearClock{"ClockMovingOnlyWhileWaited", 1, 0, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// What a wave showed and played, without its timing.
std::vector<std::vector<int>> Steps(const std::vector<PageActivity>& activity) {
    std::vector<std::vector<int>> steps;
    // Rows keep the order of the activities, so comparing two waves also compares where the
    // looping sound falls among the redraws.
    for (const PageActivity& a : activity) steps.push_back({a.kind, a.sound, a.points, a.x, a.y});
    return steps;
}

TEST_F(ClearTest, ClearAgainBringsTheWipedPictureBackWithTheSameWaveAndSounds) {
    const std::vector<uint8_t> before = PagePixels(pages_);
    pages_.ClearPage(TestWindow());
    const std::vector<PageActivity> wipe = activity_;
    // Emptied so that the comparisons below see the second wave alone.
    activity_.clear();
    ASSERT_TRUE(pages_.HasWipedPicture());

    pages_.BringBackWipedPicture(TestWindow());
    EXPECT_EQ(PagePixels(pages_), before);
    EXPECT_EQ(Steps(activity_), Steps(wipe));
    EXPECT_EQ(Redraws().size(), 117u);
    // Brought back once; the next clear keeps it anew.
    EXPECT_FALSE(pages_.HasWipedPicture());
    pages_.ClearPage(TestWindow());
    EXPECT_TRUE(pages_.HasWipedPicture());
}

TEST_F(ClearTest, AFillLetsTheWipedPictureGo) {
    pages_.ClearPage(TestWindow());
    pages_.MarkPageColored();
    EXPECT_FALSE(pages_.HasWipedPicture());
    pages_.BringBackWipedPicture(TestWindow());
    // Row 100 is no multiple of 43, so its outlines are those at x = 0, 61, 122 and so on; the
    // rest must still be blank.
    for (int x = 0; x < kW; ++x) ASSERT_EQ(pages_.PixelAt(x, 100), Original(x, 100) == 0 ? 0 : 225);
}

TEST_F(ClearTest, TheWipedPictureBelongsToThePagePositionItCameFrom) {
    PageCounter& counter = GetPageCounter();
    const int position = counter.GetPageNumber();
    pages_.ClearPage(TestWindow());
    ++counter;
    // The picture is withheld here, not dropped: stepping back makes it available again.
    EXPECT_FALSE(pages_.HasWipedPicture());
    --counter;
    ASSERT_EQ(counter.GetPageNumber(), position);
    EXPECT_TRUE(pages_.HasWipedPicture());
}

TEST_F(ClearTest, APageWhoseOutlinesAreNotTheWipedOnesGetsNothingBack) {
    pages_.ClearPage(TestWindow());
    std::vector<uint8_t> other(static_cast<size_t>(kW) * kH, 225);
    // Size and position match the wiped page, but the outline is (0, 0) alone, where that page had
    // the whole of row 0 and column 0.
    other[0] = 0;
    SetPage(pages_, kW, kH, other);
    EXPECT_FALSE(pages_.HasWipedPicture());
}

TEST_F(BookFolderTest, AClearedPageThatWasNeverColoredHasNothingToBringBack) {
    LoadPages pages;
    std::vector<uint8_t> drawing(32, 225);
    // Apart from these two outlines the page is already blank, so the clear changes no pixel.
    drawing[5] = drawing[20] = 0;
    SetPage(pages, 8, 4, drawing);
    pages.ClearPage(TestWindow());
    EXPECT_FALSE(pages.HasWipedPicture());
}

TEST_F(BookFolderTest, ClearOfASmallPageStartsAtItsCentre) {
    LoadPages pages;
    // A start at the book page's centre, (422, 270), would lie outside this page, so the start has
    // to follow from the page's own size.
    SetPage(pages, 8, 4, std::vector<uint8_t>(32, 17));
    pages.ClearPage(TestWindow());
    EXPECT_EQ(PagePixels(pages), std::vector<uint8_t>(32, 225));
}

}  // namespace
