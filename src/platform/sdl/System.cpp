// Starting and stopping the window system: SDL video and events, PNG decoding, the screen.
#include <SDL.h>
#include <SDL_image.h>

#include "platform/sdl/Screen.h"
#include "platform/sdl/WindowSystem.h"

namespace platform {

using namespace sdl;

bool initialize(std::string* error) {
    WindowSystem& ws = system();
    if (ws.initialized) return true;
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // Touch taps arrive as left clicks, mapped to the logical screen like the mouse.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER | SDL_INIT_EVENTS) != 0) {
        if (error != nullptr) *error = SDL_GetError();
        return false;
    }
    IMG_Init(IMG_INIT_PNG);
    if (!open_screen(error)) {
        IMG_Quit();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_TIMER | SDL_INIT_EVENTS);
        return false;
    }
    // Characters come from key presses through translate_message, not from the text input of SDL.
    SDL_StopTextInput();
    ws.initialized = true;
    return true;
}

void shutdown() {
    WindowSystem& ws = system();
    if (!ws.initialized) return;
    while (!ws.top_levels.empty()) destroy_window(ws.top_levels.back());
    close_screen();
    IMG_Quit();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_TIMER | SDL_INIT_EVENTS);
    ws = WindowSystem{};
    end_quiet_peeks();
}

}  // namespace platform
