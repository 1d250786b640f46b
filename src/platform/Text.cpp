// Text for every backend: face names read the same way, and a rendered line placed in its
// rectangle and blended into the canvas with the text colour.
#include <cctype>

#include "platform/CanvasClip.h"
#include "platform/TextCoverage.h"

namespace platform {

namespace {

// Blends each of the three 8-bit channels on its own; adding 127 before dividing by 255 rounds to
// nearest. With under 100, over 200 and alpha 128 a channel gives (12700 + 25600 + 127) / 255 =
// 150. Alpha must not exceed 255, or 255 - alpha wraps around. The top byte comes out 0.
uint32_t mix(uint32_t under, uint32_t over, uint32_t alpha) {
    uint32_t result = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        uint32_t a = (under >> shift) & 0xFF, b = (over >> shift) & 0xFF;
        result |= ((a * (255 - alpha) + b * alpha + 127) / 255) << shift;
    }
    return result;
}

}  // namespace

FaceRequest face_request(std::string_view face) {
    std::string name(face);
    for (char& c : name) c = char(std::tolower(static_cast<unsigned char>(c)));
    FaceRequest request;
    request.bold = name.find("bold") != std::string::npos;
    // Without " bold" the search gives npos and substr keeps the whole name. A bare "bold" has no
    // space before it, so it lands here as the family and is cleared below.
    request.family = name.substr(0, name.find(" bold"));
    if (request.family == "bold") request.family.clear();
    return request;
}

void draw_text(Canvas& dst, const Font* font, std::string_view utf8, Rect rect, TextAlign align) {
    if (font == nullptr || utf8.empty() || !dst.valid()) return;
    const TextCoverage text = render_text(font, utf8);
    if (text.width <= 0 || text.height <= 0) return;
    int x = rect.x;
    // A line wider than the rectangle gets a negative offset and overhangs both sides equally:
    // width 140 in 100 starts at -20, and the clip cuts the rest.
    if (align == TextAlign::Center) x += (rect.w - text.width) / 2;
    if (align == TextAlign::Right) x += rect.w - text.width;
    int y = rect.y + (rect.h - text.height) / 2;

    // Clipped to rect and canvas.
    Rect bounds{dst.origin.x + rect.x, dst.origin.y + rect.y, rect.w, rect.h};
    Rect area = bounds.intersect({dst.origin.x + x, dst.origin.y + y, text.width, text.height});
    for_each_visible(dst, area, [&](Rect part) {
        for (int row = part.y; row < part.y + part.h; ++row) {
            // Rows and columns here are the target's, so the origin and the text position come off
            // again to index the coverage.
            const uint8_t* in = text.alpha.data() + size_t(row - dst.origin.y - y) * size_t(text.width);
            uint32_t* out = dst.target->row(row);
            for (int col = part.x; col < part.x + part.w; ++col) {
                uint32_t alpha = in[col - dst.origin.x - x];
                if (alpha != 0) out[col] = mix(out[col], dst.text_color, alpha);
            }
        }
    });
}

}  // namespace platform
