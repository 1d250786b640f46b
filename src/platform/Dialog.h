// Modal dialogs: a borderless window above its owner, with owner-drawn buttons, run by a nested
// message loop until its procedure ends it with a value.
//
// The owner is disabled while the dialog is up. The procedure gets WM_INITDIALOG, WM_ERASEBKGND
// (the background is its to paint; wparam is the dialog's Canvas*), WM_CTLCOLORDLG, WM_DRAWITEM
// for its buttons, and WM_COMMAND: the button's id when clicked, IDOK for Enter and IDCANCEL for
// Escape. A procedure returns 0 for a message it does not handle. When the dialog closes,
// whatever it uncovered is repainted.
#pragma once

#include <cstdint>
#include <span>

#include "platform/Geometry.h"
#include "platform/Window.h"

namespace platform {

struct DialogControl {
    int id = 0;
    Rect rect;  // pixels, relative to the dialog
};

struct DialogTemplate {
    Rect rect;  // pixels; a dialog usually centres itself in WM_INITDIALOG
    std::span<const DialogControl> controls;
};

using DialogProc = WindowProc;

// Returns the value the procedure ended the dialog with.
intptr_t run_dialog(Window* owner, const DialogTemplate& dialog, DialogProc proc, intptr_t param);
void end_dialog(Window* dialog, intptr_t result);

}  // namespace platform
