// The font sets and their fonts.
#include "screen/Fonts.h"

FontItem::FontItem(const std::array<int32_t, 73>& point_to_height, int point_size, std::string_view face)
    : m_pointToHeight(point_to_height), m_pointSize(point_size), m_faceName(face) {}

platform::Font* FontItem::GetFont() {
    if (!m_tried) {
        m_tried = true;
        m_hFont = platform::create_font(m_faceName, m_pointToHeight[m_pointSize]);
    }
    return m_hFont.get();
}

FontSet::FontSet(std::string_view face) : m_faceName(face) {
    for (size_t i = 0; i < m_items.size(); ++i)
        m_items[i] = std::make_unique<FontItem>(PointToHeight, PointSizes[i], m_faceName);
}

platform::Font* FontSet::GetFont(int entry) {
    if (entry < 0 || entry >= int(m_items.size()) || !m_items[entry]) return nullptr;
    return m_items[entry]->GetFont();
}

// Built before the program's entry point, plain first; destroyed in reverse order at exit.
// The program-wide objects are built in a fixed order: the used-number flags (constant), the font
// sets (1002), the single-instance guard (1003), the music objects (1004, 1005), the generator (1006).
__attribute__((init_priority(1002))) FontSet PlainFonts("arial");
__attribute__((init_priority(1002))) FontSet BoldFonts("arial bold");
