// Mouse cursors: the system's arrow and wait cursors, and monochrome cursors from resources.
#pragma once

#include <string_view>

#include "platform/Geometry.h"

namespace platform {

class Cursor;

enum class SystemCursor { Arrow, Wait };

Cursor* load_cursor(SystemCursor which);
// A 32 x 32 monochrome CURSOR resource, hot spot at its top-left pixel. None when missing.
Cursor* load_cursor(std::string_view resource_name);
void destroy_cursor(Cursor* cursor);  // only for cursors loaded from resources
// Shows the cursor; returns the previous one. None hides the cursor.
Cursor* set_cursor(Cursor* cursor);
Cursor* current_cursor();

// The pointer position in screen (= main window) coordinates.
Point get_cursor_pos();

}  // namespace platform
