// Windowed-sinc resampling with a Kaiser window. The ratio is reduced to L/M, so every output frame
// falls on one of L phases between input frames and the filter taps are computed once per phase.
#include "platform/AudioResampler.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numeric>

namespace platform {
namespace {

constexpr int kHalfTaps = 24;        // zero crossings on each side, at the narrower of the two rates
constexpr double kKaiserBeta = 8.6;  // about 85 dB of stop-band rejection
constexpr double kPassBand = 0.94;   // cut-off as a fraction of the lower Nyquist frequency

double bessel_i0(double x) {
    double sum = 1.0, term = 1.0;
    for (int k = 1; k < 32; ++k) {
        term *= (x / (2.0 * k)) * (x / (2.0 * k));
        sum += term;
    }
    return sum;
}

double kaiser(double x, double half_width) {
    double r = x / half_width;
    if (r <= -1.0 || r >= 1.0) return 0.0;
    return bessel_i0(kKaiserBeta * std::sqrt(1.0 - r * r)) / bessel_i0(kKaiserBeta);
}

double sinc(double x) {
    if (x == 0.0) return 1.0;
    double px = M_PI * x;
    return std::sin(px) / px;
}

struct PhaseTable {
    int first_offset;  // input frame of the first tap, relative to the frame at or before the output
    int taps;
    std::vector<float> weights;  // phases x taps, each phase normalised to unity gain
};

PhaseTable make_phases(int up, int down) {
    // Cut-off in cycles per input frame: the input's Nyquist when going up, the output's when going down.
    double cutoff = 0.5 * kPassBand * std::min(1.0, static_cast<double>(up) / down);
    double half_width = kHalfTaps * 0.5 / cutoff;  // in input frames
    PhaseTable table;
    table.first_offset = -static_cast<int>(std::ceil(half_width)) + 1;
    table.taps = 2 * static_cast<int>(std::ceil(half_width));
    table.weights.resize(static_cast<std::size_t>(up) * table.taps);
    for (int phase = 0; phase < up; ++phase) {
        double fraction = static_cast<double>(phase) / up;
        float* row = &table.weights[static_cast<std::size_t>(phase) * table.taps];
        double sum = 0.0;
        for (int tap = 0; tap < table.taps; ++tap) {
            double x = table.first_offset + tap - fraction;
            double w = 2.0 * cutoff * sinc(2.0 * cutoff * x) * kaiser(x, half_width);
            row[tap] = static_cast<float>(w);
            sum += w;
        }
        for (int tap = 0; tap < table.taps; ++tap) row[tap] = static_cast<float>(row[tap] / sum);
    }
    return table;
}

}  // namespace

std::vector<float> resample(std::span<const float> interleaved, int channels, int from_rate, int to_rate) {
    if (from_rate == to_rate) return {interleaved.begin(), interleaved.end()};
    const int g = std::gcd(from_rate, to_rate);
    const int up = to_rate / g, down = from_rate / g;
    const int64_t in_frames = static_cast<int64_t>(interleaved.size()) / channels;
    const int64_t out_frames = (in_frames * up + down - 1) / down;
    const PhaseTable table = make_phases(up, down);

    std::vector<float> out(static_cast<std::size_t>(out_frames * channels));
    for (int64_t j = 0; j < out_frames; ++j) {
        const int64_t base = j * down / up;
        const int phase = static_cast<int>(j * down % up);
        const float* row = &table.weights[static_cast<std::size_t>(phase) * table.taps];
        // Taps beyond either end of the recording meet silence and are left out.
        const int64_t start = base + table.first_offset;
        const int64_t first_tap = std::max<int64_t>(0, -start);
        const int64_t end_tap = std::min<int64_t>(table.taps, in_frames - start);
        for (int c = 0; c < channels; ++c) {
            const float* in = interleaved.data() + (start + first_tap) * channels + c;
            float acc = 0.0f;
            for (int64_t tap = first_tap; tap < end_tap; ++tap)
                acc += row[tap] * in[(tap - first_tap) * channels];
            out[j * channels + c] = acc;
        }
    }
    return out;
}

}  // namespace platform
