// Cursors: SDL's system arrow and wait cursors, and colour cursors made from the black, white and
// transparent pixels of a 32 x 32 CURSOR resource (hot spot at the top-left pixel).
#include "platform/Cursor.h"

#include <SDL.h>

#include <memory>
#include <string>

#include "platform/sdl/Screen.h"
#include "platform/sdl/WindowSystem.h"

namespace platform {

class Cursor {
  public:
    explicit Cursor(SDL_Cursor* cursor) : cursor_(cursor) {}
    Cursor(const Cursor&) = delete;
    Cursor& operator=(const Cursor&) = delete;
    ~Cursor() {
        if (cursor_ != nullptr) SDL_FreeCursor(cursor_);
    }
    SDL_Cursor* get() const { return cursor_; }

  private:
    SDL_Cursor* cursor_;
};

namespace {

struct CursorState {
    std::unique_ptr<Cursor> arrow, wait;
    Cursor* current = nullptr;
};

CursorState& state() {
    static CursorState s;
    return s;
}

}  // namespace

Cursor* load_cursor(SystemCursor which) {
    sdl::ErrnoKeeper keep;
    CursorState& s = state();
    auto& slot = which == SystemCursor::Arrow ? s.arrow : s.wait;
    if (!slot) {
        // Drivers without cursors (offscreen) give none; the program still holds a cursor to show.
        slot = std::make_unique<Cursor>(SDL_CreateSystemCursor(
            which == SystemCursor::Arrow ? SDL_SYSTEM_CURSOR_ARROW : SDL_SYSTEM_CURSOR_WAIT));
    }
    return slot.get();
}

Cursor* load_cursor(std::string_view resource_name) {
    sdl::ErrnoKeeper keep;
    SDL_Surface* image = sdl::decode_png_resource("CURSOR", std::string(resource_name));
    if (image == nullptr) return nullptr;
    SDL_Cursor* cursor = SDL_CreateColorCursor(image, 0, 0);
    SDL_FreeSurface(image);
    return std::make_unique<Cursor>(cursor).release();  // owned by the caller until destroy_cursor
}

void destroy_cursor(Cursor* cursor) {
    CursorState& s = state();
    if (cursor == nullptr || cursor == s.arrow.get() || cursor == s.wait.get()) return;
    if (s.current == cursor) set_cursor(s.arrow.get());
    std::unique_ptr<Cursor> owned(cursor);
}

Cursor* set_cursor(Cursor* cursor) {
    sdl::ErrnoKeeper keep;
    CursorState& s = state();
    Cursor* previous = s.current;
    s.current = cursor;
    if (cursor == nullptr) {
        SDL_ShowCursor(SDL_DISABLE);
    } else {
        if (cursor->get() != nullptr) SDL_SetCursor(cursor->get());
        SDL_ShowCursor(SDL_ENABLE);
    }
    return previous;
}

Cursor* current_cursor() { return state().current; }

Point get_cursor_pos() { return sdl::system().pointer; }

}  // namespace platform
