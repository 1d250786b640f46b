// What a backend gives the shared cursor bookkeeping (platform/Cursor.cpp): its own cursors, made
// and freed, and the one the pointer shows. The backend's Cursor.cpp defines them.
#pragma once

#include <memory>
#include <string_view>

#include "platform/Cursor.h"

namespace platform {

struct CursorDeleter {
    void operator()(Cursor* cursor) const;
};
using CursorPtr = std::unique_ptr<Cursor, CursorDeleter>;

// Never none: where the system has no such cursor (SDL's offscreen driver), an empty one to hold.
CursorPtr make_system_cursor(SystemCursor which);
// None when the resource is missing or cannot be read.
CursorPtr make_resource_cursor(std::string_view resource_name);
// None hides the pointer.
void show_cursor(const Cursor* cursor);

}  // namespace platform
