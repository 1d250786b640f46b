// Packing pictures into runs of one colour and copying them out again, clipped as blit is.
#include "platform/PackedSurface.h"

#include <algorithm>

#include "platform/CanvasClip.h"

namespace platform {

namespace {

// Stores a picture as 32-bit runs and expands them again a span at a time. The constructor scans
// row by row and notes where each row's runs begin, so unpack_row can go straight to a row and
// only has to walk the runs within it. blit clips the request against the picture and the canvas,
// then has unpack_row write directly into the target's rows.
constexpr uint32_t kColourBits = 0x00FFFFFFu;
constexpr int kLongestRun = 256;

int run_length(uint32_t run) { return int(run >> 24) + 1; }

}  // namespace

PackedSurface::PackedSurface(const Surface& picture) : width_(picture.width()), height_(picture.height()) {
    row_runs_.reserve(size_t(height_) + 1);
    for (int y = 0; y < height_; ++y) {
        row_runs_.push_back(uint32_t(runs_.size()));
        const uint32_t* row = picture.row(y);
        for (int x = 0; x < width_;) {
            const uint32_t colour = row[x] & kColourBits;
            int length = 1;
            while (x + length < width_ && length < kLongestRun && (row[x + length] & kColourBits) == colour)
                ++length;
            // Three pixels of 0x112233 become 0x02112233. A row of 300 equal pixels needs two
            // runs, 256 and 44, because the top byte holds at most 255.
            runs_.push_back(uint32_t(length - 1) << 24 | colour);
            x += length;
        }
    }
    row_runs_.push_back(uint32_t(runs_.size()));
    runs_.shrink_to_fit();
}

// Finds the run that covers x, then fills run by run. For x = 250 and count = 10 in runs of 256
// and 44, it writes 6 pixels from the first and 4 from the second.
void PackedSurface::unpack_row(int y, int x, int count, uint32_t* out) const {
    if (count <= 0) return;
    const uint32_t* run = runs_.data() + row_runs_[size_t(y)];
    int run_end = run_length(*run);
    while (run_end <= x) run_end += run_length(*++run);
    int start = x;
    while (count > 0) {
        const int n = std::min(run_end - start, count);
        std::fill_n(out, n, *run & kColourBits);
        out += n;
        count -= n;
        start = run_end;
        // Advances only while pixels are still wanted, since the last run of the picture has none
        // after it.
        if (count > 0) run_end += run_length(*++run);
    }
}

void blit(Canvas& dst, int x, int y, int w, int h, const PackedSurface& src, int sx, int sy) {
    const int tx = dst.origin.x + x, ty = dst.origin.y + y;
    // The second rectangle is the whole picture as it would lie on the target, so clipping to it
    // keeps the spans within what unpack_row accepts. With tx = 10 and sx = 4 the picture's left
    // edge lies at column 6.
    const Rect area = Rect{tx, ty, w, h}.intersect({tx - sx, ty - sy, src.width(), src.height()});
    for_each_visible(dst, area, [&](Rect part) {
        for (int row = part.y; row < part.y + part.h; ++row)
            src.unpack_row(row - ty + sy, part.x - tx + sx, part.w, dst.target->row(row) + part.x);
    });
}

namespace {

std::unique_ptr<PackedSurface> packed(const std::unique_ptr<Surface>& picture) {
    return picture ? std::make_unique<PackedSurface>(*picture) : nullptr;
}

}  // namespace

std::unique_ptr<PackedSurface> load_packed_bitmap(std::string_view name) { return packed(load_bitmap(name)); }
std::unique_ptr<PackedSurface> load_packed_bitmap(int id) { return packed(load_bitmap(id)); }

}  // namespace platform
