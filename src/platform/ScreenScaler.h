// How the screen surface is shown on a display of another size: scaled by one factor to fit,
// centred, with black bars on the sides that are left over. The picture is first enlarged by the
// largest whole factor with plain pixel copies and only the rest is smoothed, so that a line one
// pixel wide stays as dark and as sharp as the display allows; whole factors are exact copies.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/Geometry.h"

namespace platform {

class ScreenScaler {
  public:
    // A source of `source_width` x `source_height` pixels shown on an output of the given size,
    // at the scale that fits a logical screen of `logical_width` x `logical_height` (SDL's logical size:
    // the source fills the logical screen, which fills as much of the output as its shape allows).
    void fit(int source_width, int source_height, int logical_width, int logical_height, int output_width,
             int output_height);

    // The output rectangle the picture covers; the rest of the output is black.
    Rect viewport() const { return viewport_; }
    // The output pixels whose colour depends on a source rectangle.
    Rect output_area(Rect source_area) const;
    // Writes the output pixels of `area` (output coordinates, inside the viewport) from 32-bit xRGB
    // source rows into 32-bit xRGB output rows; pitches are in pixels.
    void scale(const uint32_t* source, int source_pitch, uint32_t* output, int output_pitch, Rect area) const;

    // Input: an output point on the logical screen, and back (the logical point's centre).
    Point to_logical(Point output) const;
    Point to_output(Point logical) const;

  private:
    // One output column (or row): the two source columns it mixes and the weight of the second,
    // in 1/256; a weight of 0 is a plain copy of the first.
    struct Tap {
        int first;
        int second;
        uint32_t weight;
    };
    static std::vector<Tap> taps(int source, int output);

    Rect viewport_;
    int source_width_ = 0;
    int source_height_ = 0;
    int logical_width_ = 1;
    int logical_height_ = 1;
    std::vector<Tap> columns_;
    std::vector<Tap> rows_;
};

}  // namespace platform
