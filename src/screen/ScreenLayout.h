// The fixed geometry of the 1024 x 768 screen: its regions and the rectangles and ids of every
// control of the main window. Nothing is laid out at run time.
#pragma once

#include <array>
#include <cstddef>

#include "platform/Geometry.h"

namespace platform {
class Window;
}

constexpr int SCREEN_WIDTH = 1024;
constexpr int SCREEN_HEIGHT = 768;

// Regions of the screen (x, y, width, height).
constexpr platform::Rect TopBorderStrip{0, 0, 1024, 90};
constexpr platform::Rect BottomBorderStrip{0, 678, 1024, 90};
constexpr platform::Rect LeftBorderColumn{0, 90, 90, 588};
constexpr platform::Rect RightBorderColumn{934, 90, 90, 588};
constexpr platform::Rect PageArea{90, 90, 844, 588};
constexpr platform::Rect TitleStrip{414, 705, 196, 40};

// One control of a table: fixed id and rectangle, and its window once it has been created.
struct ButtonSlot {
    platform::Window* hwnd;
    int id;
    int x;
    int y;
    int cx;
    int cy;

    constexpr platform::Rect rect() const { return {x, y, cx, cy}; }
};

// The commands of the picture buttons, each the id of its button.
enum : int {
    ID_QUIT = 1001,
    ID_PRINT = 1002,
    ID_CLEAR = 1003,
    ID_SOLVE = 1004,
    ID_INFO = 1005,
    ID_UP = 1006,
    ID_DOWN = 1007,
    ID_INTRO_OK = 1008,
};

// A picture button: its control, and the images it shows normally and while pushed.
struct CommandButtonSlot : ButtonSlot {
    const char* normal_image;
    const char* pushed_image;
};

// Row 0 is the intro's OK button; the rows after it are the command buttons on the border. Every
// other fact about the buttons (their count, the shortcuts' targets, the images) comes from here.
constinit inline std::array<CommandButtonSlot, 8> CommandButtons{{
    {{nullptr, ID_INTRO_OK, 450, 538, 128, 50}, "OKButtonUp", "OKButtonDown"},
    {{nullptr, ID_QUIT, 13, 20, 128, 50}, "QuitBtn", "QuitBtnDn"},
    {{nullptr, ID_PRINT, 885, 15, 64, 60}, "PrintBtn", "PrintBtnDn"},
    {{nullptr, ID_CLEAR, 447, 15, 64, 60}, "ClearBtn", "ClearBtnDn"},
    {{nullptr, ID_SOLVE, 513, 15, 64, 60}, "SolveBtn", "SolveBtnDn"},
    {{nullptr, ID_INFO, 951, 15, 64, 60}, "InfoBtn", "InfoBtnDn"},
    {{nullptr, ID_UP, 350, 694, 64, 60}, "UpBtn", "UpBtnDn"},
    {{nullptr, ID_DOWN, 609, 694, 64, 60}, "DownBtn", "DownBtnDn"},
}};
inline constexpr size_t kIntroOkRow = 0;

// The row of the button whose command this is; nullptr for any other id.
inline CommandButtonSlot* FindCommandButton(int id) {
    for (CommandButtonSlot& row : CommandButtons) {
        if (row.id == id) return &row;
    }
    return nullptr;
}

// The group tabs 2000-2007, four on each side of the Clear and Solve buttons.
constinit inline std::array<ButtonSlot, 8> PaletteTabs{{
    {nullptr, 2000, 154, 9, 60, 65},
    {nullptr, 2001, 228, 9, 60, 65},
    {nullptr, 2002, 302, 9, 60, 65},
    {nullptr, 2003, 376, 9, 60, 65},
    {nullptr, 2004, 589, 9, 60, 65},
    {nullptr, 2005, 663, 9, 60, 65},
    {nullptr, 2006, 737, 9, 60, 65},
    {nullptr, 2007, 811, 9, 60, 65},
}};

// The swatches 2008-2035 form a U around the page: down the left column, along the bottom row
// on both sides of the Up button, title strip and Down button, then up the right column.
constinit inline std::array<ButtonSlot, 28> PaletteSwatches{{
    {nullptr, 2008, 15, 109, 64, 64},  {nullptr, 2009, 15, 174, 64, 64},  {nullptr, 2010, 15, 239, 64, 64},
    {nullptr, 2011, 15, 304, 64, 64},  {nullptr, 2012, 15, 369, 64, 64},  {nullptr, 2013, 15, 434, 64, 64},
    {nullptr, 2014, 15, 499, 64, 64},  {nullptr, 2015, 15, 564, 64, 64},  {nullptr, 2016, 15, 629, 64, 64},
    {nullptr, 2017, 15, 694, 64, 64},  {nullptr, 2018, 80, 694, 64, 64},  {nullptr, 2019, 145, 694, 64, 64},
    {nullptr, 2020, 210, 694, 64, 64}, {nullptr, 2021, 275, 694, 64, 64}, {nullptr, 2022, 689, 694, 64, 64},
    {nullptr, 2023, 754, 694, 64, 64}, {nullptr, 2024, 819, 694, 64, 64}, {nullptr, 2025, 884, 694, 64, 64},
    {nullptr, 2026, 949, 694, 64, 64}, {nullptr, 2027, 949, 629, 64, 64}, {nullptr, 2028, 949, 564, 64, 64},
    {nullptr, 2029, 949, 499, 64, 64}, {nullptr, 2030, 949, 434, 64, 64}, {nullptr, 2031, 949, 369, 64, 64},
    {nullptr, 2032, 949, 304, 64, 64}, {nullptr, 2033, 949, 239, 64, 64}, {nullptr, 2034, 949, 174, 64, 64},
    {nullptr, 2035, 949, 109, 64, 64},
}};
