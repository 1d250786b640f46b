// Cursors: SDL's system arrow and wait cursors, and colour cursors made from the black, white and
// transparent pixels of a 32 x 32 CURSOR resource (hot spot at the top-left pixel).
#include <SDL.h>

#include <string>

#include "platform/NativeCursor.h"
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

void CursorDeleter::operator()(Cursor* cursor) const { std::unique_ptr<Cursor> owned(cursor); }

CursorPtr make_system_cursor(SystemCursor which) {
    sdl::ErrnoKeeper keep;
    // Drivers without cursors (offscreen) give none; the program still holds a cursor to show.
    return CursorPtr(new Cursor(SDL_CreateSystemCursor(
        which == SystemCursor::Arrow ? SDL_SYSTEM_CURSOR_ARROW : SDL_SYSTEM_CURSOR_WAIT)));
}

CursorPtr make_resource_cursor(std::string_view resource_name) {
    sdl::ErrnoKeeper keep;
    SDL_Surface* image = sdl::decode_png_resource("CURSOR", std::string(resource_name));
    if (image == nullptr) return nullptr;
    SDL_Cursor* cursor = SDL_CreateColorCursor(image, 0, 0);
    SDL_FreeSurface(image);
    return CursorPtr(new Cursor(cursor));
}

void show_cursor(const Cursor* cursor) {
    sdl::ErrnoKeeper keep;
    if (cursor == nullptr) {
        SDL_ShowCursor(SDL_DISABLE);
    } else {
        if (cursor->get() != nullptr) SDL_SetCursor(cursor->get());
        SDL_ShowCursor(SDL_ENABLE);
    }
}

Point get_cursor_pos() { return sdl::system().pointer; }

}  // namespace platform
