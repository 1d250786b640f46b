// The Clear command on the real window procedure: a clear pressed again on the page it has just
// wiped brings the picture back, a fill in between lets it go, and a page that never held color
// gets nothing back.
#include <gtest/gtest.h>

#include <vector>

#include "common/AppState.h"
#include "pages/LoadPages.h"
#include "pages/PageActivity.h"
#include "platform/Messages.h"
#include "support/BookWindow.h"

namespace {

class ClearCommandTest : public BookWindowTest {
  protected:
    static void Command(int id) {
        platform::send_message(MainWindow, platform::WM_COMMAND, static_cast<uintptr_t>(id), 0);
        Drain();
    }
    static std::vector<uint8_t> Page() {
        LoadPages& pages = GetLoadPages();
        const uint8_t* bits = pages.m_lpDib.get();
        return {bits, bits + static_cast<size_t>(pages.Width()) * pages.Height()};
    }
    // Fills the blank area under the first blank page point of the middle row, through a click.
    static void FillSomewhere() {
        LoadPages& pages = GetLoadPages();
        int x = 0;
        const int y = pages.Height() / 2;
        while (x < pages.Width() && pages.PixelAt(x, y) != 225) ++x;
        ASSERT_LT(x, pages.Width());
        const intptr_t point = static_cast<intptr_t>((y + 138) << 16 | (x + 90));
        platform::send_message(MainWindow, platform::WM_LBUTTONDOWN, 1, point);
        Drain();
        ASSERT_NE(pages.PixelAt(x, y), 225);
    }
    static bool AllBlank(const std::vector<uint8_t>& page) {
        for (uint8_t v : page) {
            if (v != 0 && v != 225) return false;
        }
        return true;
    }
};

TEST_F(ClearCommandTest, ClearAgainBringsTheWipedPictureBackUntilAFillLetsItGo) {
    ToPageScreen();
    LoadPages& pages = GetLoadPages();
    FillSomewhere();
    const std::vector<uint8_t> colored = Page();

    Command(ID_CLEAR);
    EXPECT_TRUE(AllBlank(Page()));
    EXPECT_EQ(pages.IsPageClear(), 1);
    Command(ID_CLEAR);
    EXPECT_EQ(Page(), colored);
    EXPECT_EQ(pages.IsPageClear(), 0);

    // Wiped again, then filled: the fill is the page's new start, and Clear does nothing.
    Command(ID_CLEAR);
    FillSomewhere();
    const std::vector<uint8_t> refilled = Page();
    Command(ID_CLEAR);
    Command(ID_CLEAR);
    EXPECT_EQ(Page(), refilled);
    Command(ID_CLEAR);
    EXPECT_TRUE(AllBlank(Page()));
}

TEST_F(ClearCommandTest, OnAPageThatWasNeverColoredClearAgainShowsAndPlaysNothing) {
    ToPageScreen();
    Command(ID_DOWN);  // the next page of the delivered book, never colored
    const std::vector<uint8_t> drawing = Page();
    ASSERT_TRUE(AllBlank(drawing));
    Command(ID_CLEAR);
    ASSERT_EQ(GetLoadPages().IsPageClear(), 1);
    EXPECT_EQ(Page(), drawing);
    std::vector<PageActivity> activity;
    SetPageActivityObserver([&](const PageActivity& a) { activity.push_back(a); });
    Command(ID_CLEAR);
    SetPageActivityObserver(nullptr);
    EXPECT_TRUE(activity.empty());
    EXPECT_EQ(GetLoadPages().IsPageClear(), 1);
    EXPECT_EQ(Page(), drawing);
}

}  // namespace
