// Fonts: face names resolved through fontconfig ("arial" finds Liberation Sans where installed,
// else the closest face such as DejaVu Sans; "bold" in the name asks for the bold face), opened
// with SDL_ttf. Text is rendered blended; its coverage is mixed into the canvas by platform/Text.cpp.
#include "platform/sdl/Text.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <map>
#include <utility>

#include "platform/TextCoverage.h"
#include "platform/sdl/WindowSystem.h"

namespace platform {

class Font {
  public:
    explicit Font(TTF_Font* face) : face_(face) {}
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;
    ~Font();
    TTF_Font* face() const { return face_; }

  private:
    TTF_Font* face_;
};

namespace {

// SDL_ttf stays initialised while any font is open; fonts are made before the window system starts.
int open_fonts = 0;

bool acquire_ttf() {
    if (open_fonts == 0 && TTF_Init() != 0) return false;
    ++open_fonts;
    return true;
}

void release_ttf() {
    if (--open_fonts == 0) TTF_Quit();
}

// The font file for a face name, found once per name.
std::string font_file(std::string_view face) {
    static std::map<std::pair<std::string, bool>, std::string> found;
    auto [family, bold] = face_request(face);
    const std::pair<std::string, bool> key{family, bold};
    if (auto at = found.find(key); at != found.end()) return at->second;
    if (family.empty()) family = "sans-serif";

    // Fontconfig looks through many places that need not exist: those misses are no failure of the
    // caller's and must not stay behind as its last error.
    sdl::ErrnoKeeper keep;
    std::string path;
    if (FcInit()) {
        FcPattern* pattern = FcPatternCreate();
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
        FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
        FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
        FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        if (FcPattern* match = FcFontMatch(nullptr, pattern, &result)) {
            FcChar8* file = nullptr;
            if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch)
                path = reinterpret_cast<char*>(file);
            FcPatternDestroy(match);
        }
        FcPatternDestroy(pattern);
    }
    found.emplace(key, path);
    return path;
}

}  // namespace

Font::~Font() {
    TTF_CloseFont(face_);
    release_ttf();
}

void FontDeleter::operator()(Font* font) const { std::unique_ptr<Font> owned(font); }

FontPtr create_font(std::string_view face, int height) {
    std::string path = font_file(face);
    if (path.empty() || !acquire_ttf()) return nullptr;
    // A negative height is the character height (the em size in pixels); a positive one the cell.
    int size = height < 0 ? -height : (height == 0 ? 13 : height);
    TTF_Font* ttf = TTF_OpenFont(path.c_str(), size);
    if (ttf != nullptr && height > 0) {
        int cell = TTF_FontHeight(ttf);
        if (cell > 0 && cell != height) {
            TTF_CloseFont(ttf);
            ttf = TTF_OpenFont(path.c_str(), std::max(1, size * height / cell));
        }
    }
    if (ttf == nullptr) {
        release_ttf();
        return nullptr;
    }
    TTF_SetFontHinting(ttf, TTF_HINTING_LIGHT);
    return FontPtr(new Font(ttf));
}

int text_width(const Font* font, std::string_view utf8) {
    if (font == nullptr || utf8.empty()) return 0;
    int width = 0, height = 0;
    std::string text(utf8);
    return TTF_SizeUTF8(font->face(), text.c_str(), &width, &height) == 0 ? width : 0;
}

TextCoverage render_text(const Font* font, std::string_view utf8) {
    std::string text(utf8);
    SDL_Color white{255, 255, 255, 255};
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(font->face(), text.c_str(), white);
    if (rendered == nullptr) return {};
    TextCoverage coverage{rendered->w, rendered->h, std::vector<uint8_t>(size_t(rendered->w) * rendered->h)};
    SDL_LockSurface(rendered);
    for (int row = 0; row < rendered->h; ++row) {
        const auto* in = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(rendered->pixels) +
                                                           row * rendered->pitch);
        uint8_t* out = coverage.alpha.data() + size_t(row) * rendered->w;
        for (int col = 0; col < rendered->w; ++col) out[col] = uint8_t(in[col] >> 24);
    }
    SDL_UnlockSurface(rendered);
    SDL_FreeSurface(rendered);
    return coverage;
}

namespace sdl {

int line_height(const Font* font) { return font != nullptr ? TTF_FontLineSkip(font->face()) : 0; }

std::vector<std::string> wrap_text(const Font* font, std::string_view utf8, int width) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start <= utf8.size()) {
        size_t end = utf8.find('\n', start);
        std::string_view paragraph =
            utf8.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        std::string line;
        size_t at = 0;
        while (at < paragraph.size()) {
            size_t space = paragraph.find(' ', at);
            std::string_view word =
                paragraph.substr(at, space == std::string_view::npos ? std::string_view::npos : space - at);
            std::string candidate = line.empty() ? std::string(word) : line + " " + std::string(word);
            if (!line.empty() && text_width(font, candidate) > width) {
                lines.push_back(line);
                line = std::string(word);
            } else {
                line = candidate;
            }
            if (space == std::string_view::npos) break;
            at = space + 1;
        }
        lines.push_back(line);
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return lines;
}

}  // namespace sdl
}  // namespace platform
