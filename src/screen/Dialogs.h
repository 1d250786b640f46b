// The four dialogs of the program, kept as tables and built when they are shown: the About box,
// the question before the solution, the solution, and the Ending screen.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/Dialog.h"
#include "platform/Messages.h"

enum : int {
    DIALOG_ABOUT = 0,
    DIALOG_SOLVE_ASK = 1,
    DIALOG_SOLUTION = 2,
    DIALOG_ENDING = 3,
};

// Positions and sizes in both tables are in units of 2 pixels.
struct DialogHeader {
    uint32_t style;
    int16_t x;
    int16_t y;
    int16_t cx;
    int16_t cy;
};

struct DialogItem {
    int32_t x;
    int32_t y;
    int32_t cx;
    int32_t cy;
    int32_t id;
    uint32_t style;  // WS_CHILD is added when the dialog is built
};

// Every dialog is a plain popup: no caption, no border, its background painted by its procedure.
inline constexpr std::array<DialogHeader, 4> DialogHeaders{{
    {platform::WS_POPUP, 0, 0, 180, 180},  // About
    {platform::WS_POPUP, 0, 0, 156, 145},  // Solution question
    {platform::WS_POPUP, 0, 0, 156, 145},  // Solution
    {platform::WS_POPUP, 0, 0, 512, 384},  // Ending
}};

// Every control is an owner-drawn picture button.
inline constexpr uint32_t DialogButtonStyle = platform::WS_VISIBLE | platform::BS_OWNERDRAW;
inline constexpr std::array<DialogItem, 1> AboutItems{{{57, 148, 64, 25, platform::IDOK, DialogButtonStyle}}};
inline constexpr std::array<DialogItem, 2> SolveAskItems{{
    {10, 113, 64, 25, platform::IDYES, DialogButtonStyle},
    {82, 113, 64, 25, platform::IDNO, DialogButtonStyle},
}};
inline constexpr std::array<DialogItem, 1> SolutionItems{
    {{45, 113, 64, 25, platform::IDOK, DialogButtonStyle}}};
inline constexpr std::array<DialogItem, 1> EndingItems{
    {{225, 348, 62, 26, platform::IDOK, DialogButtonStyle}}};

// The item table of each dialog index.
inline constexpr std::array<std::span<const DialogItem>, 4> DialogItemTables{AboutItems, SolveAskItems,
                                                                             SolutionItems, EndingItems};

// A dialog built from its tables, in pixels: twice the table values.
struct DialogTemplateBlock {
    platform::Rect rect;
    std::vector<platform::DialogControl> controls;

    platform::DialogTemplate view() const { return {rect, controls}; }
};

// None for an index that has no dialog.
std::optional<DialogTemplateBlock> BuildDialogTemplate(int index);

// Shows dialog `index` modally over the owner. Returns the value its procedure ended it with,
// or 0 when the dialog cannot be built (after telling the user).
intptr_t RunDialog(platform::Window* owner, int index, platform::DialogProc proc, intptr_t param);

// Centres the dialog on the screen, `offset` pixels lower; for an index of 0 or more, gives the
// controls of that dialog's table the bold 10-point font.
void CenterDialog(platform::Window* dialog, int index, int offset);
