// Which cursors the program holds and which one it shows, whatever the backend: the system's arrow
// and wait cursors are made once and kept, resource cursors belong to the caller.
#include "platform/Cursor.h"

#include "platform/NativeCursor.h"

namespace platform {

namespace {

struct CursorState {
    CursorPtr arrow, wait;
    Cursor* current = nullptr;
};

CursorState& state() {
    static CursorState s;
    return s;
}

}  // namespace

Cursor* load_cursor(SystemCursor which) {
    CursorState& s = state();
    auto& slot = which == SystemCursor::Arrow ? s.arrow : s.wait;
    if (!slot) slot = make_system_cursor(which);
    return slot.get();
}

Cursor* load_cursor(std::string_view resource_name) {
    return make_resource_cursor(resource_name).release();  // owned by the caller until destroy_cursor
}

void destroy_cursor(Cursor* cursor) {
    CursorState& s = state();
    if (cursor == nullptr || cursor == s.arrow.get() || cursor == s.wait.get()) return;
    if (s.current == cursor) set_cursor(load_cursor(SystemCursor::Arrow));
    CursorPtr owned(cursor);
}

Cursor* set_cursor(Cursor* cursor) {
    CursorState& s = state();
    Cursor* previous = s.current;
    s.current = cursor;
    show_cursor(cursor);
    return previous;
}

Cursor* current_cursor() { return state().current; }

}  // namespace platform
