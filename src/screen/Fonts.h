// The program's two font sets, plain and bold, each in the seven point sizes of PointSizes.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/Drawing.h"

inline constexpr std::array<int, 7> PointSizes{8, 10, 11, 12, 18, 24, 36};

// Entry p (0-72 points) is the character height in pixels at 96 dots per inch, negative so that
// it asks for the height without internal leading: -(p x 4 / 3) rounded to the nearest.
inline constexpr std::array<int32_t, 73> PointToHeight = [] {
    std::array<int32_t, 73> heights{};
    for (int p = 0; p < 73; ++p) heights[p] = -((p * 4 + 1) / 3);
    return heights;
}();

// One font of a face at one point size.
class FontItem {
  public:
    FontItem(const std::array<int32_t, 73>& point_to_height, int point_size, std::string_view face);
    virtual ~FontItem() = default;

    // The font; none when it cannot be created. It is made at its first use, because the font
    // sets are built before the window system has started.
    platform::Font* GetFont();

  private:
    const std::array<int32_t, 73>& m_pointToHeight;
    int m_pointSize;
    std::string m_faceName;
    platform::FontPtr m_hFont;
    bool m_tried = false;
};

class FontSet {
  public:
    explicit FontSet(std::string_view face);
    virtual ~FontSet() = default;

    // The font of entry 0-6 (PointSizes); none for another entry or a font that cannot be made.
    platform::Font* GetFont(int entry);

  private:
    std::string m_faceName;
    std::array<std::unique_ptr<FontItem>, PointSizes.size()> m_items;
};

extern FontSet PlainFonts;  // "arial"
extern FontSet BoldFonts;   // "arial bold"; the dialogs use entry 1, 10 points
