// The page counter and the page turn.
#include "pages/PageCounter.h"

#include "common/AppState.h"
#include "common/Log.h"
#include "pages/LoadPages.h"
#include "platform/Window.h"

int32_t PageCounter::m_CurrentPage = 0;

namespace {

int LoadCurrentPosition() {
    PageCounter& counter = GetPageCounter();
    const int position = counter.GetPageNumber();
    return GetLoadPages().LoadCOL(PageFileNames[position], TopFileNames[position]);
}

// Tries the current position, then steps on until a page loads; gives up once `tries` positions
// have failed in turn. `stepFirst` moves before the first try.
int SearchForPage(PageDirection direction, bool stepFirst, int tries = kPagePositions) {
    PageCounter& counter = GetPageCounter();
    auto step = [&] { direction == PageDirection::Forwards ? ++counter : --counter; };
    for (int tried = 0; tried < tries; ++tried) {
        if (stepFirst || tried > 0) step();
        if (LoadCurrentPosition()) return 1;
    }
    return 0;
}

}  // namespace

PageCounter::PageCounter() { WriteLog("PageCounter::PageCounter() : m_CurrentPage %i", m_CurrentPage); }

int PageCounter::GetPageNumber() {
    WriteLog("PageCounter::GetPageNumber : m_CurrentPage %i", m_CurrentPage);
    return m_CurrentPage;
}

int PageCounter::GetBookPageNumber() {
    WriteLog("PageCounter::GetPageNumber : m_CurrentPage %i", m_CurrentPage);
    return PageNumbers[m_CurrentPage];
}

int PageCounter::operator++() {
    WriteLog("PageCounter::operator++ : m_CurrentPage %i", m_CurrentPage);
    if (++m_CurrentPage >= kPagePositions) m_CurrentPage = 0;
    return m_CurrentPage;
}

int PageCounter::operator--() {
    WriteLog("PageCounter::operator-- : m_CurrentPage %i", m_CurrentPage);
    if (--m_CurrentPage < 0) m_CurrentPage = kPagePositions - 1;
    return m_CurrentPage;
}

PageCounter& GetPageCounter() {
    static PageCounter counter;
    return counter;
}

bool TurnPage(platform::Window* window, PageDirection direction) {
    LoadPages& pages = GetLoadPages();
    pages.SaveBMP(PageFileNames[GetPageCounter().GetPageNumber()]);
    if (!SearchForPage(direction, true)) {
        EndWithAllPagesMissing(window);
        return false;
    }
    pages.RedrawPage(window);
    // Without a heading of its own the page is not to stand under the heading of the page before.
    if (!pages.m_lpDibTop) platform::invalidate(window);
    return true;
}

int LoadFirstPage() {
    const char* first = PageFileNames[GetPageCounter().GetPageNumber()];
    const int loaded = LoadCurrentPosition();
    WriteLog("WM_PAINT LoadCOL: finished loading file name: %s", first);
    return loaded || SearchForPage(PageDirection::Forwards, true, kPagePositions - 1);
}
