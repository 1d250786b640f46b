// Text inside the SDL backend: line heights and wrapping of text into lines.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/Drawing.h"

namespace platform::sdl {

int line_height(const Font* font);
// Breaks the text at spaces (and at line breaks) into lines no wider than `width`; a word wider
// than that stands on a line of its own.
std::vector<std::string> wrap_text(const Font* font, std::string_view utf8, int width);

}  // namespace platform::sdl
