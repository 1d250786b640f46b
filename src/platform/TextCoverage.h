// What a backend gives the shared text drawing (platform/Text.cpp): the face a name asks for, and
// a line of text rendered as glyph coverage that the canvas's text colour is mixed in by.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Drawing.h"

namespace platform {

// A face name ("arial", "Arial Bold") as a family and a weight: "bold" anywhere asks for the bold
// face, and the family is what stands before " bold"; empty where the name gives none.
struct FaceRequest {
    std::string family;
    bool bold = false;
};
FaceRequest face_request(std::string_view face);

// A line's glyph coverage, top row first: 0 leaves the canvas as it is, 255 is the text colour.
struct TextCoverage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> alpha;
};
// Empty when the font cannot render the text. The backend's own (sdl/Text.cpp, win32/Text.cpp).
TextCoverage render_text(const Font* font, std::string_view utf8);

}  // namespace platform
