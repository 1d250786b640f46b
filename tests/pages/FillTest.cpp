// The flood fill: what it paints, how often it redraws and when its continuing sound plays.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

#include "PageFixtures.h"
#include "pages/PageColors.h"
#include "platform/Window.h"

namespace {

// Fills small drawn pages and larger blank ones and checks three sides of the result: the pixels
// and the screen, the split into redraws, and the sounds against the test clock. Each
// parameterised test sets up a page, makes one fill and reads the outcome from PagePixels and from
// activity_, which lists sounds and redraws in order. The sound test installs its own observer,
// which records and also advances the clock. The parts depend on each other: the fill redraws
// whenever 2501 points have gathered, and the continuing sound can start only at such a redraw on
// the way.
constexpr uint8_t kChosen = 17;
constexpr uint8_t kOther = 85;  // the black palette colour: fillable, unlike the outline

// A page drawn as text: '#' outline, '.' blank, 'c' the chosen colour, 'o' another colour.
std::vector<uint8_t> FromText(const std::vector<std::string>& rows) {
    std::vector<uint8_t> pixels;
    for (const std::string& row : rows) {
        // A character without a meaning of its own reads as blank. Rows must be equally long,
        // since the test takes the width from the first one.
        for (char ch : row) pixels.push_back(ch == '#' ? 0 : ch == 'c' ? kChosen : ch == 'o' ? kOther : 225);
    }
    return pixels;
}

// The click (x, y) is in page coordinates, counted from the top left of the drawing, and `after`
// must have the same shape as `before`.
struct FillCase {
    const char* name;
    std::vector<std::string> before;
    int x;
    int y;
    std::vector<std::string> after;
};
void PrintTo(const FillCase& c, std::ostream* os) { *os << c.name; }

class FillTest : public BookFolderTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(FillTest, PaintsTheConnectedAreaAndShowsItOnTheScreen) {
    const FillCase& c = GetParam();
    const int width = static_cast<int>(c.before[0].size());
    const int height = static_cast<int>(c.before.size());
    LoadPages pages;
    SetPage(pages, width, height, FromText(c.before));
    pages.FillArea(TestWindow(), c.x, c.y, kChosen);

    EXPECT_EQ(PagePixels(pages), FromText(c.after));
    // These areas stay far below 2501 points, so there is one sound and one closing redraw, even
    // in the cases where nothing is painted.
    ASSERT_EQ(activity_.size(), 2u);
    EXPECT_EQ(activity_[0].kind, PageActivity::SoundOnce);
    // Which of the sounds 1 to 34 plays is left open; the continuing sound, 35, is outside this
    // range.
    EXPECT_GE(activity_[0].sound, 1);
    EXPECT_LE(activity_[0].sound, 34);
    EXPECT_EQ(activity_[1].kind, PageActivity::Redraw);

    const platform::Surface& screen = platform::screen_surface();
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // The page's top left pixel is shown at screen (90, 138), so page pixel (1, 1) is
            // compared with screen pixel (91, 139).
            ASSERT_EQ(screen.pixel(90 + x, 138 + y), PageColors[pages.PixelAt(x, y)]) << x << ", " << y;
        }
    }
}

// The spread goes to the four direct neighbours: in the second case (1, 4) and (3, 4) touch the
// painted (2, 3) only diagonally and stay blank. A clicked pixel with no neighbour to fill keeps
// its colour. In CornerFillsWithinThePage the 'o' at (3, 0) lies just before the painted (0, 1) in
// memory, so a spread that ran over the row's edge would paint it.
INSTANTIATE_TEST_SUITE_P(
    Areas, FillTest,
    ::testing::Values(
        FillCase{"PatchOfTheChosenColourStopsTheSpread",
                 {"..c.o...", "..c.....", "o.c.#...", "..c....."},
                 1,
                 1,
                 {"ccc.o...", "ccc.....", "ccc.#...", "ccc....."}},
        FillCase{"EveryOtherColourInsideTheOutlineIsReplaced",
                 {"#####...", "#.o.#...", "#oo.#...", "##.##...", "#.#.#..."},
                 2,
                 2,
                 {"#####...", "#ccc#...", "#ccc#...", "##c##...", "#.#.#..."}},
        FillCase{"SingleEnclosedPixelKeepsItsColour",
                 {"########", "##o#....", "########"},
                 2,
                 1,
                 {"########", "##o#....", "########"}},
        FillCase{"CornerFillsWithinThePage", {"..#o", ".##.", "#..."}, 0, 0, {"cc#o", "c##.", "#..."}},
        FillCase{
            "EnclosedCornerPixelKeepsItsColour", {".#..", "#...", "...."}, 0, 0, {".#..", "#...", "...."}},
        FillCase{"FarCornerReachesTheWholeArea", {"o...", "..#.", "...."}, 3, 2, {"cccc", "cc#c", "cccc"}}),
    [](const auto& info) { return std::string(info.param.name); });

// A blank page whose first `outlines` pixels of the top row are outline, and the redraws that a
// fill of the rest makes on the way. Page widths are multiples of 4, as in every page file.
struct RedrawCase {
    const char* name;
    int width;
    int height;
    int outlines;
    int intermediate;
};
void PrintTo(const RedrawCase& c, std::ostream* os) { *os << c.name; }

std::vector<uint8_t> BlankWithOutlines(int width, int height, int outlines) {
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height, 225);
    // The outlines sit at the start of the top row, clear of the clicks at the centre and at the
    // last pixel.
    std::fill_n(pixels.begin(), outlines, 0);
    return pixels;
}

class FillRedrawTest : public BookFolderTest, public ::testing::WithParamInterface<RedrawCase> {};

TEST_P(FillRedrawTest, RedrawsAfterEvery2501PointsAndOnceAtTheEnd) {
    const RedrawCase& c = GetParam();
    LoadPages pages;
    SetPage(pages, c.width, c.height, BlankWithOutlines(c.width, c.height, c.outlines));
    pages.FillArea(TestWindow(), c.width / 2, c.height / 2, kChosen);

    std::vector<PageActivity> redraws;
    for (const PageActivity& a : activity_) {
        if (a.kind == PageActivity::Redraw) redraws.push_back(a);
    }
    ASSERT_EQ(redraws.size(), size_t(c.intermediate) + 1);
    for (int i = 0; i < c.intermediate; ++i) EXPECT_EQ(redraws[i].points, 2501) << i;
    // Every pixel once, the clicked one twice.
    const int area = c.width * c.height - c.outlines;
    // For WholePage, 182 x 2501 = 455182 points go to the redraws on the way, and the last one
    // reports the other 579 of 455761.
    EXPECT_EQ(c.intermediate * 2501 + redraws.back().points, area + 1);
    const std::vector<uint8_t> pixels = PagePixels(pages);
    EXPECT_EQ(std::count(pixels.begin(), pixels.end(), kChosen), area);
}

// The small cases stand right at the threshold. Area 2499 counts 2500 points and makes no redraw
// on the way; area 2500 counts 2501, which makes one and leaves 0 for the last; area 5001 counts
// 5002 = 2 x 2501, which makes two.
INSTANTIATE_TEST_SUITE_P(Areas, FillRedrawTest,
                         ::testing::Values(RedrawCase{"Area2499", 4, 625, 1, 0},
                                           RedrawCase{"Area2500", 4, 625, 0, 1},
                                           RedrawCase{"Area5001", 8, 626, 7, 2},
                                           RedrawCase{"WholePage", 844, 540, 0, 182}),
                         [](const auto& info) { return std::string(info.param.name); });

// How the clock runs during a fill, and whether the continuing sound is to play.
struct SoundCase {
    const char* name;
    int width;
    int height;
    int outlines;
    uint32_t stepPerReading;  // ms per reading of the clock
    uint32_t perRedraw;       // ms more at every intermediate redraw
    bool continuing;
};
void PrintTo(const SoundCase& c, std::ostream* os) { *os << c.name; }

class FillSoundTest : public BookFolderTest, public ::testing::WithParamInterface<SoundCase> {};

TEST_P(FillSoundTest, ContinuingSoundLoopsFromTheFirstRedrawPast450Ms) {
    const SoundCase& c = GetParam();
    LoadPages pages;
    SetPage(pages, c.width, c.height, BlankWithOutlines(c.width, c.height, c.outlines));
    SetTestClockStep(c.stepPerReading);
    // This observer does its own recording, and moves the clock only afterwards, so a redraw's
    // cost counts towards the next activity.
    SetPageActivityObserver([&](const PageActivity& a) {
        activity_.push_back(a);
        if (a.kind == PageActivity::Redraw) AdvanceTestClock(c.perRedraw);
    });
    pages.FillArea(TestWindow(), c.width - 1, c.height - 1, kChosen);

    ASSERT_GE(activity_.size(), 2u);
    EXPECT_EQ(activity_.front().kind, PageActivity::SoundOnce);
    // 0 can stand for "no loop", because entry 0 is the single sound checked above.
    size_t loop = 0;
    for (size_t i = 1; i < activity_.size() && !loop; ++i) {
        if (activity_[i].kind == PageActivity::SoundLooping) loop = i;
    }
    ASSERT_EQ(loop != 0, c.continuing);
    if (!c.continuing) {
        // With no loop started there is nothing to stop, so the closing redraw is the last
        // activity.
        EXPECT_EQ(activity_.back().kind, PageActivity::Redraw);
        return;
    }
    EXPECT_EQ(activity_[loop].sound, 35);
    EXPECT_GT(activity_[loop].elapsed, 450u);
    for (size_t i = 1; i < loop; ++i) {
        EXPECT_EQ(activity_[i].kind, PageActivity::Redraw);
        EXPECT_LE(activity_[i].elapsed, 450u) << "redraw " << i;
    }
    EXPECT_EQ(activity_[loop + 1].kind, PageActivity::Redraw);
    // The sound starts immediately ahead of the redraw that found the limit passed, and both
    // report the same elapsed time.
    EXPECT_EQ(activity_[loop + 1].elapsed, activity_[loop].elapsed);
    // A second start of the loop would show here as an entry that is not a redraw.
    for (size_t i = loop + 1; i + 1 < activity_.size(); ++i)
        EXPECT_EQ(activity_[i].kind, PageActivity::Redraw);
    EXPECT_EQ(activity_.back().kind, PageActivity::SoundsStopped);
}

// In the first case 182 redraws at 10 ms each pass 450 ms well before the end. The last case has a
// very slow clock too, but its 2500 points make no redraw on the way, so there is no moment at
// which the loop could start.
INSTANTIATE_TEST_SUITE_P(Clocks, FillSoundTest,
                         ::testing::Values(SoundCase{"SlowLargeFill", 844, 540, 0, 1, 10, true},
                                           SoundCase{"VerySlowLargeFill", 844, 540, 0, 1000, 0, true},
                                           SoundCase{"SlowSmallFillNeverLoops", 4, 625, 1, 1000, 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
