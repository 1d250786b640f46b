// Commands and clicks that wait in the queue while a fill or a clear works are served by the work
// itself; none of them may reach the page under it: a page turn there would free the pixels the
// work is still writing, and a second fill would start inside the first.
#include <gtest/gtest.h>

#include <vector>

#include "app/MainWndProc.h"
#include "app/StartUp.h"
#include "common/AppState.h"
#include "pages/LoadPages.h"
#include "pages/PageCounter.h"
#include "platform/Messages.h"
#include "platform/Window.h"
#include "support/BookWindow.h"

namespace {

class PageWorkTest : public BookWindowTest {
  protected:
    static void SetUpTestSuite() {
        BookWindowTest::SetUpTestSuite();
        ToPageScreen();
    }
    // The first blank page point, scanning from the top left: the sky of every page of the book.
    static platform::Point BlankPoint() {
        LoadPages& pages = GetLoadPages();
        for (int y = 0; y < pages.Height(); ++y)
            for (int x = 0; x < pages.Width(); ++x)
                if (pages.PixelAt(x, y) == 225) return {x, y};
        return {-1, -1};
    }
    // A blank page point that a fill from `from` cannot reach: the outline (0) parts them.
    static platform::Point BlankPointApartFrom(platform::Point from) {
        LoadPages& pages = GetLoadPages();
        const int w = pages.Width();
        const int h = pages.Height();
        std::vector<bool> reached(size_t(w) * h);
        std::vector<platform::Point> todo{from};
        reached[size_t(from.y) * w + from.x] = true;
        while (!todo.empty()) {
            const platform::Point p = todo.back();
            todo.pop_back();
            for (platform::Point n : {platform::Point{p.x + 1, p.y}, platform::Point{p.x - 1, p.y},
                                      platform::Point{p.x, p.y + 1}, platform::Point{p.x, p.y - 1}}) {
                if (n.x < 0 || n.y < 0 || n.x >= w || n.y >= h) continue;
                const size_t at = size_t(n.y) * w + n.x;
                if (reached[at] || pages.PixelAt(n.x, n.y) == 0) continue;
                reached[at] = true;
                todo.push_back(n);
            }
        }
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (!reached[size_t(y) * w + x] && pages.PixelAt(x, y) == 225) return {x, y};
        return {-1, -1};
    }
};

TEST_F(PageWorkTest, ATurnAndAClickQueuedBeforeAFillDoNothingWhileItWorks) {
    const platform::Point point = BlankPoint();
    ASSERT_GE(point.x, 0);
    const int position = GetPageCounter().GetPageNumber();
    const intptr_t click = platform::make_point_param(point.x + 90, point.y + 138);
    // The fill starts with these waiting; it serves them while it spreads.
    platform::post_message(MainWindow, platform::WM_COMMAND, ID_DOWN, 0);
    platform::post_message(MainWindow, platform::WM_LBUTTONDOWN, 1, click);
    platform::post_message(MainWindow, platform::WM_COMMAND, ID_CLEAR, 0);
    platform::send_message(MainWindow, platform::WM_LBUTTONDOWN, 1, click);
    Drain();

    EXPECT_EQ(GetPageCounter().GetPageNumber(), position);
    EXPECT_NE(GetLoadPages().PixelAt(point.x, point.y), 225);
    EXPECT_FALSE(GetLoadPages().IsPageClear());
    EXPECT_EQ(PageWorkRunning, 0);
}

// A click on another blank area, waiting while a fill works, must not start a second fill inside
// the first, nor be served once the fill has ended.
TEST_F(PageWorkTest, AClickOnASecondBlankAreaQueuedDuringAFillLeavesThatAreaBlank) {
    ASSERT_EQ(GetLoadPages().LoadCOL(PageFileNames[GetPageCounter().GetPageNumber()],
                                     TopFileNames[GetPageCounter().GetPageNumber()]),
              1);
    const platform::Point first = BlankPoint();
    ASSERT_GE(first.x, 0);
    const platform::Point second = BlankPointApartFrom(first);
    ASSERT_GE(second.x, 0);
    platform::post_message(MainWindow, platform::WM_LBUTTONDOWN, 1,
                           platform::make_point_param(second.x + 90, second.y + 138));
    platform::send_message(MainWindow, platform::WM_LBUTTONDOWN, 1,
                           platform::make_point_param(first.x + 90, first.y + 138));
    Drain();

    EXPECT_NE(GetLoadPages().PixelAt(first.x, first.y), 225);
    EXPECT_EQ(GetLoadPages().PixelAt(second.x, second.y), 225);
    EXPECT_EQ(PageWorkRunning, 0);
}

TEST_F(PageWorkTest, ATurnQueuedBeforeAClearDoesNothingWhileItWorks) {
    GetLoadPages().MarkPageColored();
    const int position = GetPageCounter().GetPageNumber();
    platform::post_message(MainWindow, platform::WM_COMMAND, ID_UP, 0);
    platform::send_message(MainWindow, platform::WM_COMMAND, ID_CLEAR, 0);
    Drain();

    EXPECT_EQ(GetPageCounter().GetPageNumber(), position);
    EXPECT_TRUE(GetLoadPages().IsPageClear());
}

}  // namespace
