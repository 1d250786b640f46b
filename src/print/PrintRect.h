// A rectangle as left, top, right, bottom; after the print layout has run, the third and fourth
// numbers hold width and height.
#pragma once

#include <cstdint>

struct RECT {
    int32_t left;
    int32_t top;
    int32_t right;
    int32_t bottom;
};
