/*
 * Loads the three cursors and tracks which one is current. Until LoadCursors has run, all the
 * pointers are null.
 */
#include "common/Cursors.h"

platform::Cursor* ArrowCursor = nullptr;
platform::Cursor* EditCursor = nullptr;
platform::Cursor* WaitCursor = nullptr;
platform::Cursor* CurrentCursor = nullptr;
platform::Point LastMousePos;

void LoadCursors() {
    ArrowCursor = platform::load_cursor(platform::SystemCursor::Arrow);
    EditCursor = platform::load_cursor("EditCursor");
    WaitCursor = platform::load_cursor(platform::SystemCursor::Wait);
    CurrentCursor = ArrowCursor;
}

void DestroyEditCursor() {
    if (EditCursor == nullptr) return;
    // The arrow takes over first, so that CurrentCursor is not left pointing at the destroyed
    // cursor.
    if (CurrentCursor == EditCursor) CurrentCursor = ArrowCursor;
    platform::destroy_cursor(EditCursor);
    EditCursor = nullptr;
}

void ShowCursor(platform::Cursor* cursor) {
    CurrentCursor = cursor;
    platform::set_cursor(cursor);
}
