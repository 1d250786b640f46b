// Text inside the SDL backend: the TTF face behind a Font and wrapping of text into lines.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <SDL_ttf.h>

#include "platform/Drawing.h"

namespace platform::sdl {

TTF_Font* ttf_of(const Font* font);
int line_height(const Font* font);
// Breaks the text at spaces (and at line breaks) into lines no wider than `width`; a word wider
// than that stands on a line of its own.
std::vector<std::string> wrap_text(const Font* font, std::string_view utf8, int width);

}  // namespace platform::sdl
