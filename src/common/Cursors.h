// The main window's cursors: an arrow over the border and the controls, the coloring cursor over
// the page, the wait cursor while a fill, a clear or a print job runs.
#pragma once

#include "platform/Cursor.h"
#include "platform/Geometry.h"

extern platform::Cursor* ArrowCursor;
extern platform::Cursor* EditCursor;
extern platform::Cursor* WaitCursor;
extern platform::Cursor* CurrentCursor;
extern platform::Point LastMousePos;

void LoadCursors();
void DestroyEditCursor();
// Makes `cursor` the current one and shows it.
void ShowCursor(platform::Cursor* cursor);
