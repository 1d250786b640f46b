// Windowed-sinc resampling with a Kaiser window. The ratio is reduced to L/M, so every output frame
// falls on one of L phases between input frames and the filter taps are computed once per phase.
// Each output frame is summed in the same order whichever buffer it falls into, so a sound sounds the
// same however the device cuts its stream.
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

}  // namespace

Resampler::Resampler(int from_rate, int to_rate) {
    if (from_rate == to_rate) return;
    const int g = std::gcd(from_rate, to_rate);
    up_ = to_rate / g;
    down_ = from_rate / g;
    // Cut-off in cycles per input frame: the input's Nyquist when going up, the output's when going down.
    const double cutoff = 0.5 * kPassBand * std::min(1.0, static_cast<double>(up_) / down_);
    const double half_width = kHalfTaps * 0.5 / cutoff;  // in input frames
    first_offset_ = -static_cast<int>(std::ceil(half_width)) + 1;
    taps_ = 2 * static_cast<int>(std::ceil(half_width));
    weights_.resize(static_cast<std::size_t>(up_) * taps_);
    for (int phase = 0; phase < up_; ++phase) {
        const double fraction = static_cast<double>(phase) / up_;
        float* row = &weights_[static_cast<std::size_t>(phase) * taps_];
        double sum = 0.0;
        for (int tap = 0; tap < taps_; ++tap) {
            const double x = first_offset_ + tap - fraction;
            const double w = 2.0 * cutoff * sinc(2.0 * cutoff * x) * kaiser(x, half_width);
            row[tap] = static_cast<float>(w);
            sum += w;
        }
        for (int tap = 0; tap < taps_; ++tap) row[tap] = static_cast<float>(row[tap] / sum);
    }
}

int64_t Resampler::output_frames(int64_t input_frames) const {
    return (input_frames * up_ + down_ - 1) / down_;
}

float Resampler::frame(std::span<const int16_t> interleaved, int channels, int channel, int64_t frame) const {
    const int64_t in_frames = static_cast<int64_t>(interleaved.size()) / channels;
    if (weights_.empty()) return interleaved[frame * channels + channel] * kSampleScale;
    const int64_t base = frame * down_ / up_;
    const int phase = static_cast<int>(frame * down_ % up_);
    const float* row = &weights_[static_cast<std::size_t>(phase) * taps_];
    // Taps beyond either end of the recording meet silence and are left out.
    const int64_t start = base + first_offset_;
    const int64_t first_tap = std::max<int64_t>(0, -start);
    const int64_t end_tap = std::min<int64_t>(taps_, in_frames - start);
    const int16_t* in = interleaved.data() + (start + first_tap) * channels + channel;
    float acc = 0.0f;
    for (int64_t tap = first_tap; tap < end_tap; ++tap)
        acc += row[tap] * (in[(tap - first_tap) * channels] * kSampleScale);
    return acc;
}

}  // namespace platform
