// Pixel operations on surfaces: clipped copies, fills and device-independent images. Nothing here
// depends on the backend; a window canvas is just a surface (the screen) with clip rectangles.
#include "platform/Drawing.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "platform/CanvasClip.h"

namespace platform {

namespace {

// Rows are padded to a multiple of four bytes: 3 pixels of 24 bits are 72 bits, (72 + 31) / 32 = 3
// words, so 12 bytes for 9 bytes of colour.
int dib_stride(const BITMAPINFOHEADER& info) { return ((info.biWidth * info.biBitCount + 31) / 32) * 4; }

// Decides up front what RowReader can read, so the reader itself checks nothing. A negative height
// passes, as it only means that the top row is stored first; 8-bit images need a colour table.
bool drawable(const uint8_t* bits, const BITMAPINFOHEADER& info, const RGBQUAD* colors) {
    if (bits == nullptr || info.biWidth <= 0 || info.biHeight == 0 || info.biCompression != BI_RGB)
        return false;
    switch (info.biBitCount) {
        case 8:
            return colors != nullptr;
        case 16:
        case 24:
        case 32:
            return true;
        default:
            return false;
    }
}

// Converts n pixels of one DIB row, starting at column `first`, to 0x00RRGGBB.
struct RowReader {
    int bit_count;
    std::array<uint32_t, 256> palette{};

    uint32_t at(const uint8_t* row, int x) const {
        switch (bit_count) {
            case 8:
                return palette[row[x]];
            // Five bits per channel, with the top bit ignored. Repeating the high bits in the low
            // ones spreads the range evenly up to full brightness: 31 becomes 248 | 7 = 255, and
            // 16 becomes 128 | 4 = 132.
            case 16: {
                uint32_t v = uint32_t(row[2 * x]) | (uint32_t(row[2 * x + 1]) << 8);
                uint32_t r = (v >> 10) & 31, g = (v >> 5) & 31, b = v & 31;
                return rgb(uint8_t((r << 3) | (r >> 2)), uint8_t((g << 3) | (g >> 2)),
                           uint8_t((b << 3) | (b >> 2)));
            }
            case 24:
                return rgb(row[3 * x + 2], row[3 * x + 1], row[3 * x]);
            // 32 bits, the one depth left that drawable() lets through. The copy avoids an
            // unaligned read, and the mask clears the unused top byte.
            default: {
                uint32_t v;
                std::memcpy(&v, row + 4 * x, 4);
                return v & 0x00FFFFFFu;
            }
        }
    }

    // The page is redrawn hundreds of times per fill: the 8-bit run is the hot loop.
    void run(const uint8_t* row, int first, int n, uint32_t* out) const {
        if (bit_count == 8) {
            const uint8_t* in = row + first;
            for (int i = 0; i < n; ++i) out[i] = palette[in[i]];
            return;
        }
        for (int i = 0; i < n; ++i) out[i] = at(row, first + i);
    }
};

}  // namespace

// Negative sizes become an empty surface. The pixel count is computed from the members, so width_
// and height_ must be declared ahead of pixels_.
Surface::Surface(int width, int height)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      pixels_(size_t(width_) * size_t(height_), 0) {}

// The canvas only points at the surface, which has to outlive it.
Canvas memory_canvas(Surface& surface) {
    Canvas canvas;
    canvas.target = &surface;
    canvas.clip = {{0, 0, surface.width(), surface.height()}};
    return canvas;
}

void blit(Canvas& dst, int x, int y, int w, int h, const Surface& src, int sx, int sy) {
    int tx = dst.origin.x + x, ty = dst.origin.y + y;
    // The part of the destination that has source pixels behind it.
    Rect area = Rect{tx, ty, w, h}.intersect({tx - sx, ty - sy, src.width(), src.height()});
    // Source and destination may overlap when a surface is copied onto itself.
    bool same = dst.target == &src;
    for_each_visible(dst, area, [&](Rect part) {
        auto copy_row = [&](int row) {
            const uint32_t* from = src.row(row - ty + sy) + (part.x - tx + sx);
            // memmove, because in a sideways move within one surface the two runs can share pixels
            // of the same row.
            std::memmove(dst.target->row(row) + part.x, from, size_t(part.w) * 4);
        };
        // Moving down, the rows go from the bottom up. Top first, a move by one row would
        // overwrite row 1 with row 0 before row 1 had been copied to row 2.
        if (same && ty > sy) {
            for (int row = part.y + part.h - 1; row >= part.y; --row) copy_row(row);
        } else {
            for (int row = part.y; row < part.y + part.h; ++row) copy_row(row);
        }
    });
}

void fill_rect(Canvas& dst, Rect rect, uint32_t color) {
    rect.x += dst.origin.x;
    rect.y += dst.origin.y;
    for_each_visible(dst, rect, [&](Rect part) {
        for (int row = part.y; row < part.y + part.h; ++row) {
            uint32_t* out = dst.target->row(row) + part.x;
            std::fill(out, out + part.w, color);
        }
    });
}

// Returns GDI_ERROR for an image it cannot read, 0 for an empty rectangle, and otherwise the
// source height, even if the clip let nothing through.
int stretch_dib(Canvas& dst, Rect dst_rect, Rect src_rect, const uint8_t* bits, const BITMAPINFOHEADER& info,
                const RGBQUAD* colors) {
    if (!drawable(bits, info, colors)) return GDI_ERROR;
    if (dst_rect.empty() || src_rect.empty()) return 0;

    RowReader reader{info.biBitCount};
    // The table is converted once per call to spare the row loops the work. All 256 entries are
    // read whatever biClrUsed says, so `colors` must hold that many.
    if (info.biBitCount == 8) {
        for (int i = 0; i < 256; ++i)
            reader.palette[i] = rgb(colors[i].rgbRed, colors[i].rgbGreen, colors[i].rgbBlue);
    }
    const int width = info.biWidth;
    const int height = info.biHeight > 0 ? info.biHeight : -info.biHeight;
    const int stride = dib_stride(info);
    // Takes rows counted from the top of the picture. With a positive height of 10, row 0 is
    // stored last, as row 9.
    auto picture_row = [&](int y) {
        int stored = info.biHeight > 0 ? height - 1 - y : y;
        return bits + size_t(stored) * size_t(stride);
    };
    const bool exact = dst_rect.w == src_rect.w && dst_rect.h == src_rect.h;
    const Rect picture{0, 0, width, height};

    Rect target{dst.origin.x + dst_rect.x, dst.origin.y + dst_rect.y, dst_rect.w, dst_rect.h};
    if (exact) {
        // Only the destination pixels whose source lies inside the picture.
        Rect inside = picture.intersect(src_rect);
        target = target.intersect(
            {target.x + inside.x - src_rect.x, target.y + inside.y - src_rect.y, inside.w, inside.h});
    }
    // Shared by the parts to reuse its memory, but refilled for each, since the columns depend on
    // where the part starts.
    std::vector<int> source_x;
    for_each_visible(dst, target, [&](Rect part) {
        if (exact) {
            for (int row = part.y; row < part.y + part.h; ++row) {
                int y = src_rect.y + (row - target.y);
                reader.run(picture_row(y), src_rect.x + (part.x - target.x), part.w,
                           dst.target->row(row) + part.x);
            }
            return;
        }
        // Nearest pixel: each destination pixel takes the source pixel under its centre.
        source_x.resize(size_t(part.w));
        // Offsets count from the edge of the whole target, not of the part, so separately clipped
        // parts fit together. Stretching 2 pixels to 4 gives 2/8, 6/8, 10/8 and 14/8, that is
        // source columns 0, 0, 1, 1.
        for (int i = 0; i < part.w; ++i) {
            int64_t offset = part.x + i - target.x;
            source_x[size_t(i)] = src_rect.x + int((2 * offset + 1) * src_rect.w / (2 * int64_t(dst_rect.w)));
        }
        for (int row = part.y; row < part.y + part.h; ++row) {
            int64_t offset = row - target.y;
            int y = src_rect.y + int((2 * offset + 1) * src_rect.h / (2 * int64_t(dst_rect.h)));
            // Destination pixels whose source lies outside the picture keep what they had, here
            // for whole rows and below for single columns.
            if (y < 0 || y >= height) continue;
            const uint8_t* in = picture_row(y);
            uint32_t* out = dst.target->row(row) + part.x;
            for (int i = 0; i < part.w; ++i) {
                int x = source_x[size_t(i)];
                if (x >= 0 && x < width) out[i] = reader.at(in, x);
            }
        }
    });
    return src_rect.h;
}

}  // namespace platform
