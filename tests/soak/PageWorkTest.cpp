// Commands and clicks that wait in the queue while a fill or a clear works are served by the work
// itself; none of them may reach the page under it: a page turn there would free the pixels the
// work is still writing, and a second fill would start inside the first.
#include <gtest/gtest.h>

#include "app/AppState.h"
#include "app/MainWndProc.h"
#include "app/StartUp.h"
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
