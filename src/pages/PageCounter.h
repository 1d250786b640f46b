// The ring of six page positions, the file names and book page numbers of each, and the page
// turn that saves the page left and steps round the ring until a page loads.
#pragma once

#include <array>
#include <cstdint>

namespace platform {
class Window;
}

inline constexpr int kPagePositions = 6;

inline constexpr std::array<int, kPagePositions> PageNumbers = {7, 9, 11, 15, 49, 0};
inline constexpr std::array<const char*, kPagePositions> PageFileNames = {
    "./Save1001/p0007b.tl1", "./Save1001/p0009b.tl1", "./Save1001/p0011b.tl1",
    "./Save1001/p0015b.tl1", "./Save1001/p0049b.tl1", "./Save1001/p0000b.tl1",
};
inline constexpr std::array<const char*, kPagePositions> TopFileNames = {
    "./Save1001/p0007a.tl1", "./Save1001/p0009a.tl1", "./Save1001/p0011a.tl1",
    "./Save1001/p0015a.tl1", "./Save1001/p0049a.tl1", "./Save1001/p0000a.tl1",
};
inline constexpr std::array<const char*, kPagePositions> SolveFileNames = {
    "./Save1001/p0007c.tl1", "./Save1001/p0009c.tl1", "./Save1001/p0011c.tl1",
    "./Save1001/p0015c.tl1", "./Save1001/p0049c.tl1", "./Save1001/p0000c.tl1",
};

class PageCounterBase {
  public:
    virtual ~PageCounterBase() = default;
};

class PageCounter : public PageCounterBase {
  public:
    PageCounter();
    ~PageCounter() override = default;

    int GetPageNumber();      // the position, 0-5
    int GetBookPageNumber();  // the book page number of the position, also its title tile
    int operator++();         // one position on, 5 wraps to 0
    int operator--();         // one position back, 0 wraps to 5

    static int32_t m_CurrentPage;
};

PageCounter& GetPageCounter();

enum class PageDirection { Backwards, Forwards };

// The page turn: saves the page on screen, steps in the direction until a page loads and draws
// the page; its title is the caller's to draw. When no position loads the program ends: false.
[[nodiscard]] bool TurnPage(platform::Window* window, PageDirection direction);

// The first page load after the intro: the current position, else the next that loads.
// 1 when a page loaded; 0 when every position failed, which the caller must end on.
[[nodiscard]] int LoadFirstPage();
