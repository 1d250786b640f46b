// Pictures held as runs of one colour along their rows: a picture with long runs (the screen's
// border strips and title tiles) keeps a small part of a Surface's four bytes a pixel, and its
// rows unpack into a canvas about as fast as a Surface's rows are copied.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/Drawing.h"

namespace platform {

class PackedSurface {
  public:
    // Packs the picture's colours; like every colour of the layer they are 0x00RRGGBB (the top
    // byte is not kept).
    explicit PackedSurface(const Surface& picture);

    int width() const { return width_; }
    int height() const { return height_; }
    // The memory the runs take, for the benchmarks.
    size_t packed_bytes() const { return (runs_.size() + row_runs_.size()) * sizeof(uint32_t); }

    // Writes `count` pixels of row y, from column x, to out; the span must lie in the picture.
    void unpack_row(int y, int x, int count, uint32_t* out) const;

  private:
    int width_;
    int height_;
    // A run is its length less one in the top byte (1 to 256 pixels) and its colour below.
    std::vector<uint32_t> runs_;
    // The index of each row's first run in runs_, then the count of all runs.
    std::vector<uint32_t> row_runs_;
};

// Plain pixel copy of w x h from (sx, sy) of a packed picture to (x, y) of dst, as blit copies
// from a Surface.
void blit(Canvas& dst, int x, int y, int w, int h, const PackedSurface& src, int sx, int sy);

// A bitmap resource decoded and packed, by name or integer id as load_bitmap finds it; none when
// there is no such resource.
[[nodiscard]] std::unique_ptr<PackedSurface> load_packed_bitmap(std::string_view name);
[[nodiscard]] std::unique_ptr<PackedSurface> load_packed_bitmap(int id);

}  // namespace platform
