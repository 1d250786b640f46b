// The screen's scaling: per output column and row, which one or two source pixels it shows and
// how much of each, worked out once per output size in whole numbers, so that a whole factor
// gives exact copies and no rounding of floating point can blur them.
#include "platform/ScreenScaler.h"

#include <algorithm>

namespace platform {

namespace {

int64_t floor_div(int64_t a, int64_t b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

uint32_t mix(uint32_t a, uint32_t b, uint32_t weight) {
    const uint32_t keep = 256 - weight;
    const uint32_t red_blue = (((a & 0xFF00FF) * keep + (b & 0xFF00FF) * weight) >> 8) & 0xFF00FF;
    const uint32_t green = (((a & 0x00FF00) * keep + (b & 0x00FF00) * weight) >> 8) & 0x00FF00;
    return red_blue | green;
}

// The tap range [begin, end) whose pixels read any of the source pixels [first, last).
template <typename Taps>
std::pair<int, int> reading(const Taps& taps, int first, int last) {
    // Both columns of a tap only grow along the output, and the second is never left of the first.
    int begin = 0;
    while (begin < int(taps.size()) && taps[begin].second < first) ++begin;
    int end = begin;
    while (end < int(taps.size()) && taps[end].first < last) ++end;
    return {begin, end};
}

}  // namespace

std::vector<ScreenScaler::Tap> ScreenScaler::taps(int source, int output) {
    // The source enlarged k times by copying pixels, then sampled smoothly at each output pixel's
    // centre: output pixel o sits at (o + 0.5) * big / output - 0.5 in the enlarged picture.
    if (source <= 0 || output <= 0) return {};
    const int64_t k = std::max(1, output / source);
    const int64_t big = k * source;
    const int64_t den = 2 * int64_t(output);
    std::vector<Tap> result(static_cast<size_t>(output));
    for (int o = 0; o < output; ++o) {
        const int64_t num = (2 * int64_t(o) + 1) * big - output;
        int64_t texel = floor_div(num, den);
        int64_t rest = num - texel * den;
        if (texel < 0) texel = 0, rest = 0;
        if (texel >= big - 1) texel = big - 1, rest = 0;
        Tap tap{int(texel / k), int(std::min(texel + 1, big - 1) / k),
                uint32_t((rest * 256 + den / 2) / den)};
        if (tap.weight >= 256) tap.first = tap.second;
        if (tap.first == tap.second || tap.weight >= 256) tap.weight = 0;
        if (tap.weight == 0) tap.second = tap.first;
        result[size_t(o)] = tap;
    }
    return result;
}

void ScreenScaler::fit(int source_width, int source_height, int logical_width, int logical_height,
                       int output_width, int output_height) {
    source_width_ = source_width;
    source_height_ = source_height;
    logical_width_ = std::max(1, logical_width);
    logical_height_ = std::max(1, logical_height);
    // As wide as the output where the output is the narrower shape, else as high.
    int width = output_width;
    int height = int(int64_t(logical_height_) * output_width / logical_width_);
    if (int64_t(output_width) * logical_height_ > int64_t(output_height) * logical_width_) {
        height = output_height;
        width = int(int64_t(logical_width_) * output_height / logical_height_);
    }
    viewport_ = {(output_width - width) / 2, (output_height - height) / 2, width, height};
    columns_ = taps(source_width, width);
    rows_ = taps(source_height, height);
}

Rect ScreenScaler::output_area(Rect source_area) const {
    auto [left, right] = reading(columns_, source_area.x, source_area.x + source_area.w);
    auto [top, bottom] = reading(rows_, source_area.y, source_area.y + source_area.h);
    if (right <= left || bottom <= top) return {};
    return {viewport_.x + left, viewport_.y + top, right - left, bottom - top};
}

void ScreenScaler::scale(const uint32_t* source, int source_pitch, uint32_t* output, int output_pitch,
                         Rect area) const {
    area = area.intersect(viewport_);
    if (area.empty()) return;
    // One output pixel for each source pixel: every tap is a plain copy, so rows are copied whole.
    if (viewport_.w == source_width_ && viewport_.h == source_height_) {
        for (int y = area.y; y < area.y + area.h; ++y) {
            const uint32_t* in = source + size_t(y - viewport_.y) * source_pitch + (area.x - viewport_.x);
            std::copy(in, in + area.w, output + size_t(y) * output_pitch + area.x);
        }
        return;
    }
    const Tap* columns = columns_.data() + (area.x - viewport_.x);
    // Each source row is scaled across once, into one of two rows held here; an output row is one
    // of them or a mix of both.
    std::vector<uint32_t> held_rows[2] = {std::vector<uint32_t>(size_t(area.w)),
                                          std::vector<uint32_t>(size_t(area.w))};
    int held[2] = {-1, -1};
    auto across = [&](int row, int keep) -> const uint32_t* {
        for (int i = 0; i < 2; ++i) {
            if (held[i] == row) return held_rows[i].data();
        }
        const int slot = held[0] == keep ? 1 : 0;
        held[slot] = row;
        uint32_t* out = held_rows[slot].data();
        const uint32_t* in = source + size_t(row) * source_pitch;
        for (int x = 0; x < area.w; ++x) {
            const Tap& column = columns[x];
            out[x] = column.weight == 0 ? in[column.first]
                                        : mix(in[column.first], in[column.second], column.weight);
        }
        return out;
    };
    for (int y = area.y; y < area.y + area.h; ++y) {
        const Tap& row = rows_[size_t(y - viewport_.y)];
        const uint32_t* upper = across(row.first, row.second);
        uint32_t* out = output + size_t(y) * output_pitch + area.x;
        if (row.weight == 0) {
            std::copy(upper, upper + area.w, out);
            continue;
        }
        const uint32_t* lower = across(row.second, row.first);
        for (int x = 0; x < area.w; ++x) out[x] = mix(upper[x], lower[x], row.weight);
    }
}

Point ScreenScaler::to_logical(Point output) const {
    if (viewport_.empty()) return output;
    // By the output pixel's centre, where its colour was sampled.
    return {
        int(floor_div((2 * int64_t(output.x - viewport_.x) + 1) * logical_width_, 2 * int64_t(viewport_.w))),
        int(floor_div((2 * int64_t(output.y - viewport_.y) + 1) * logical_height_,
                      2 * int64_t(viewport_.h)))};
}

Point ScreenScaler::to_output(Point logical) const {
    if (viewport_.empty()) return logical;
    return {
        viewport_.x + int(floor_div((2 * int64_t(logical.x) + 1) * viewport_.w, 2 * int64_t(logical_width_))),
        viewport_.y +
            int(floor_div((2 * int64_t(logical.y) + 1) * viewport_.h, 2 * int64_t(logical_height_)))};
}

}  // namespace platform
